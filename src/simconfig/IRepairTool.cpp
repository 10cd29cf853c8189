/*
 * Keeps the installed repair tool factory and decides how files left missing are told.
 * RepairFailures_Tell looks for a living RepairFailures_Gathering: with one it adds lines there,
 * without one it shows a box at once. Both ways draw their wording and order from
 * failuresByReason.
 */
#include "simconfig/IRepairTool.h"

#include "common/modMessages.h"
#include "common/modRunners.h"

namespace {
RepairToolFactory &factorySlot()
{
    static RepairToolFactory factory;
    return factory;
}

// Returns a reference to the pointer so that the gathering's constructor and destructor can
// replace it; null means no batch is running.
RepairFailures_Gathering *&gatheringNow()
{
    static RepairFailures_Gathering *gathering = nullptr;
    return gathering;
}

// Each reason, as a box about several files and a line about one tells it,
// with the files it holds, in the order they are told.
struct RepairFailureReason {
    QString forFiles;
    QString forOne;
    // Points into the caller's RepairToolFailures, which must outlive the list.
    const QStringList *files;
};

QList<RepairFailureReason> failuresByReason(const RepairToolFailures &failures)
{
    const QString notFound = QStringLiteral("no file of the same name was found or chosen");
    return {{QStringLiteral("the copy failed"), QStringLiteral("the copy failed"), &failures.copyFailed},
            {notFound, notFound, &failures.notFound},
            {QStringLiteral("Windows does not allow their names"),
             QStringLiteral("Windows does not allow its name"), &failures.refused}};
}
} // namespace

// Gatherings may nest: the inner one takes the lines until its destructor puts the outer one back,
// so they must end in reverse order.
RepairFailures_Gathering::RepairFailures_Gathering() : m_outer(gatheringNow())
{
    gatheringNow() = this;
}

RepairFailures_Gathering::~RepairFailures_Gathering()
{
    gatheringNow() = m_outer;
}

void RepairFailures_Gathering::Show() const
{
    if (!m_lines.isEmpty())
        ProcessResults_Show(QStringLiteral("Files Left Missing"), m_lines);
}

void RepairFailures_Tell(const QString &groupName, const RepairToolFailures &failures)
{
    if (failures.isEmpty())
        return;
    if (RepairFailures_Gathering *gathering = gatheringNow()) {
        for (const RepairFailureReason &reason : failuresByReason(failures))
            for (const QString &file : *reason.files)
                gathering->m_lines.append(groupName + QStringLiteral(": ") + file + QStringLiteral(" (") +
                                          reason.forOne + QLatin1Char(')'));
        return;
    }
    QStringList told;
    // One box holds a paragraph for each reason that has files.
    for (const RepairFailureReason &reason : failuresByReason(failures))
        if (!reason.files->isEmpty())
            told.append(QStringLiteral("These files could not be repaired (") + reason.forFiles +
                        QStringLiteral("):\n\n") + reason.files->join(QLatin1Char('\n')));
    MsgBox(told.join(QStringLiteral("\n\n")), vbExclamation);
}

void RepairTool_SetFactory(RepairToolFactory factory)
{
    factorySlot() = std::move(factory);
}

std::unique_ptr<IRepairTool> RepairTool_Create()
{
    // Calling an empty std::function would throw, so a missing factory gives nullptr.
    if (!factorySlot())
        return nullptr;
    return factorySlot()();
}
