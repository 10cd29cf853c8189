// Variant sections of an aircraft configuration file: which names are
// variants, the order check and the renumbering of a line array.
#include "simconfig/CAircraftVariants_Sections.h"

#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"

#include <algorithm>

namespace {

// The header name of a line, recognised as the INI engine does: the line
// trimmed of blanks begins with "[" and holds a "]".
bool lineHeader(const QString &line, QString &name)
{
    name.clear();
    if (!line.contains(QLatin1Char('[')))
        return false;
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && line.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && line.at(end - 1) == QLatin1Char(' '))
        --end;
    return INI_Line_GetSectionName(line.mid(begin, end - begin), name);
}

QString stemWithDot()
{
    return CfgSection_Fltsim() + QLatin1Char('.');
}

// The header line with its name replaced by the stem as written, "." and n;
// whatever stands outside the brackets (a comment) stays.
QString headerLine_Renumber(const QString &line, const QString &name, int n)
{
    const qsizetype open = line.indexOf(QLatin1Char('['));
    const qsizetype close = line.indexOf(QLatin1Char(']'), open + 1);
    const QString stem = name.left(name.indexOf(QLatin1Char('.')));
    if (open < 0 || close < 0)
        return QLatin1Char('[') + stem + QLatin1Char('.') + QString::number(n) + QLatin1Char(']');
    return line.left(open + 1) + stem + QLatin1Char('.') + QString::number(n) + line.mid(close);
}

struct NumberedVariant
{
    QString number;
    qsizetype position = 0; // index among the physical sections
};

} // namespace

bool AircraftHeader_IsVariant(const QString &sHeader, QString *sNumber)
{
    // The stem, "." and digits; the stem is compared without building stem + ".".
    const QString stem = CfgSection_Fltsim();
    if (sHeader.size() <= stem.size() + 1 || sHeader.at(stem.size()) != QLatin1Char('.')
        || QStringView(sHeader).left(stem.size()).compare(stem, Qt::CaseInsensitive) != 0)
        return false;
    const QStringView digits = QStringView(sHeader).mid(stem.size() + 1);
    for (const QChar ch : digits)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    if (sNumber) {
        qsizetype first = 0;
        while (first < digits.size() - 1 && digits.at(first) == QLatin1Char('0'))
            ++first;
        *sNumber = digits.mid(first).toString();
    }
    return true;
}

QStringList AircraftHeaders_Variants(const QStringList &sarrayHeaders)
{
    QStringList variants;
    for (const QString &name : sarrayHeaders)
        if (AircraftHeader_IsVariant(name))
            variants.append(name);
    return variants;
}

int VariantNumber_Compare(const QString &sNumber1, const QString &sNumber2)
{
    // Both are digit texts without leading zeros: the longer is the larger.
    if (sNumber1.size() != sNumber2.size())
        return sNumber1.size() < sNumber2.size() ? -1 : 1;
    return sNumber1.compare(sNumber2);
}

QList<AircraftCfgSection> AircraftCfg_Sections_Split(const QStringList &sarrayLines)
{
    QList<AircraftCfgSection> sections{AircraftCfgSection{}};
    QString name;
    for (const QString &line : sarrayLines) {
        if (lineHeader(line, name))
            sections.append(AircraftCfgSection{name, {}});
        sections.last().lines.append(line);
    }
    return sections;
}

void AircraftSections_Order_Check(const QStringList &sarrayHeaders, QStringList &sarrayNumbers, QString &sOrderText,
                                  bool &boolContinuous, QStringList *sarrayColliding)
{
    sarrayNumbers.clear();
    sOrderText.clear();
    boolContinuous = true;
    if (sarrayColliding)
        sarrayColliding->clear();

    QStringList names;
    QString number;
    for (const QString &header : sarrayHeaders) {
        if (AircraftHeader_IsVariant(header, &number)) {
            names.append(header);
            sarrayNumbers.append(number);
        }
    }
    if (sarrayColliding) {
        for (qsizetype i = 0; i < sarrayNumbers.size(); ++i)
            if (sarrayNumbers.count(sarrayNumbers.at(i)) > 1)
                sarrayColliding->append(names.at(i));
    }
    std::stable_sort(sarrayNumbers.begin(), sarrayNumbers.end(),
                     [](const QString &a, const QString &b) { return VariantNumber_Compare(a, b) < 0; });
    if (sarrayNumbers.size() == 1 && sarrayNumbers.at(0) == QLatin1String("0"))
        return;

    const QString stem = stemWithDot();
    for (qsizetype i = 0; i < sarrayNumbers.size(); ++i) {
        sOrderText += stem + sarrayNumbers.at(i);
        if (i + 1 < sarrayNumbers.size())
            sOrderText += QStringLiteral("->");
        if (sarrayNumbers.at(i) != QString::number(i))
            boolContinuous = false;
    }
}

QString AircraftSections_CollisionMessage(const QStringList &sarrayColliding)
{
    return QStringLiteral("The aircraft sections ") + sarrayColliding.join(QStringLiteral(", "))
        + QStringLiteral(" share a number. Give each of them a number of its own before the aircraft sections are "
                         "renumbered.");
}

bool AircraftCfgLines_Renumber(const QStringList &sarrayLines, QStringList &sarrayNewLines, QStringList &sarrayNumbers,
                               bool &boolChanged, QString &sMessage)
{
    boolChanged = false;
    sMessage.clear();
    sarrayNewLines.clear();

    const QList<AircraftCfgSection> sections = AircraftCfg_Sections_Split(sarrayLines);
    QStringList names;
    for (qsizetype i = 1; i < sections.size(); ++i)
        names.append(sections.at(i).sName);

    QString orderText;
    bool continuous = true;
    QStringList colliding;
    AircraftSections_Order_Check(names, sarrayNumbers, orderText, continuous, &colliding);
    if (!colliding.isEmpty()) {
        sMessage = AircraftSections_CollisionMessage(colliding);
        return false;
    }
    if (continuous) {
        sarrayNewLines = sarrayLines;
        return true;
    }

    QList<NumberedVariant> variants;
    QString number;
    for (qsizetype i = 1; i < sections.size(); ++i)
        if (AircraftHeader_IsVariant(sections.at(i).sName, &number))
            variants.append(NumberedVariant{number, i});
    std::stable_sort(variants.begin(), variants.end(), [](const NumberedVariant &a, const NumberedVariant &b) {
        return VariantNumber_Compare(a.number, b.number) < 0;
    });

    sarrayNewLines = sections.at(0).lines;
    for (qsizetype k = 0; k < variants.size(); ++k) {
        const AircraftCfgSection &section = sections.at(variants.at(k).position);
        QStringList lines = section.lines;
        lines[0] = headerLine_Renumber(lines.at(0), section.sName, int(k));
        sarrayNewLines += lines;
    }
    for (qsizetype i = 1; i < sections.size(); ++i)
        if (!AircraftHeader_IsVariant(sections.at(i).sName))
            sarrayNewLines += sections.at(i).lines;

    // The file keeps its final line end when the section that carried it moved.
    if (!sarrayLines.isEmpty() && sarrayLines.last().isEmpty()
        && (sarrayNewLines.isEmpty() || !sarrayNewLines.last().isEmpty()))
        sarrayNewLines.append(QString());
    boolChanged = true;
    return true;
}

void AircraftCfgLines_InsertAfterVariant(QStringList &sarrayLines, const QString &sNumber, const QStringList &sarrayBlock)
{
    const bool finalLineEnd = sarrayLines.size() > 1 && sarrayLines.last().isEmpty();
    const QList<AircraftCfgSection> sections = AircraftCfg_Sections_Split(sarrayLines);
    qsizetype after = -1;
    QString number;
    for (qsizetype i = 1; i < sections.size() && !sNumber.isEmpty(); ++i)
        if (AircraftHeader_IsVariant(sections.at(i).sName, &number) && number == sNumber)
            after = i;
    if (after < 0)
        after = sections.size() - 1;

    QStringList lines;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        lines += sections.at(i).lines;
        if (i == after)
            lines += sarrayBlock;
    }
    while (lines.size() > 1 && lines.first().isEmpty() && sarrayLines.size() == 1 && sarrayLines.first().isEmpty())
        lines.removeFirst(); // an empty file: no blank line ahead of the block
    if (finalLineEnd && !lines.last().isEmpty())
        lines.append(QString());
    sarrayLines = lines;
}
