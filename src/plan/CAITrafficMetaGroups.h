#pragma once

#include "addonmodel/KeyedCollection.h"

#include <QString>

#include <memory>

// An airport (AFCAD) file or a Traffic Tools flight-plan source found in an
// add-on, as the installation plan holds it. The AI traffic tools provide
// the real sources; the plan needs only their key and a copy.
class CAITrafficSource
{
public:
    virtual ~CAITrafficSource() = default;
    qint32 lngKey = 0;
    virtual std::shared_ptr<CAITrafficSource> Clone() const = 0;
    // True when the source yielded at least one flight-plan statement (the
    // install wizard's AI traffic page shows a tab for it).
    virtual bool FlightPlansStatements_Exist() const { return false; }
    // What the install wizard shows of an airport file: the airport's name,
    // the path of the AFCAD file and the name of its BGL file ("" when the
    // source does not tell).
    virtual QString sSourceTextDescription() const { return QString(); }
    virtual QString sNewSourceTextFile() const { return QString(); }
    virtual QString sSourceTextHomeFileBGLFilename() const { return QString(); }
};

// The airport files and the flight-plan sources of an add-on. They hold no
// assignment rule: the plan's group building assigns such files directly.
class CAFCADMetaGroup
{
public:
    KeyedCollection<CAITrafficSource> colAFCADMetaGroup;

    // Null for a key not in the collection.
    std::shared_ptr<CAITrafficSource> GetAFCADForAFCADKey(qint32 lngKey) const;
    void Add(const std::shared_ptr<CAITrafficSource> &source, qint32 &lngKey);
    std::shared_ptr<CAFCADMetaGroup> Clone() const;
};

class CTrafficToolsMetaGroup
{
public:
    KeyedCollection<CAITrafficSource> colTrafficToolsMetaGroup;

    std::shared_ptr<CAITrafficSource> GetTrafficToolsForTrafficToolsKey(qint32 lngKey) const;
    void Add(const std::shared_ptr<CAITrafficSource> &source, qint32 &lngKey);
    std::shared_ptr<CTrafficToolsMetaGroup> Clone() const;
};
