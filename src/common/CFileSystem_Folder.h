#pragma once

#include "common/CFileSystem_File.h"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

// The listing of one folder (the file pickers' model): its name, the files in
// listing order and their total size.
class CFileSystem_Folder
{
public:
    QString sFolderName;     // with its trailing "\"
    double dblTotalSize = 0; // sum of the listed sizes

    // Appends a file, in call order; the folder owns it from then on.
    void Item_Add(std::unique_ptr<CFileSystem_File> file);

    int Count() const { return int(m_items.size()); }
    const CFileSystem_File &Item(int index) const { return *m_items.at(index); }
    const std::vector<std::unique_ptr<CFileSystem_File>> &Items() const { return m_items; }

private:
    std::vector<std::unique_ptr<CFileSystem_File>> m_items;
};
