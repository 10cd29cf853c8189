#include "common/CFileSystem_Folder.h"

void CFileSystem_Folder::Item_Add(std::unique_ptr<CFileSystem_File> file)
{
    if (file)
        m_items.push_back(std::move(file));
}
