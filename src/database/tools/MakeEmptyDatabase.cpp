// Build tool: writes the empty add-on database that the program ships.
//   tarvo_make_empty_database <output file>
#include "database/engine/CDbDatabase.h"
#include "database/engine/CDbEngine.h"
#include "database/engine/CDbError.h"
#include "database/schema/DbSchema.h"

#include <QCoreApplication>
#include <QTextStream>

// The exit code tells a build script the outcome: 0 for a finished database, 1 for a database
// error, whose number and text go to stderr, 2 for a wrong call.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    // arguments() counts the program's own name, so 2 means exactly one output path.
    if (args.size() != 2) {
        err << "usage: tarvo_make_empty_database <output file>\n";
        return 2;
    }
    try {
        CDbDatabasePtr db = DbEngine_Get().CreateDatabase(args.at(1));
        DbSchema_Create(*db, DbSchemaForm::Current);
        db->Checkpoint();
        db->Close();
    } catch (const CDbError &e) {
        err << "tarvo_make_empty_database: " << e.Number() << ": " << e.Description() << "\n";
        return 1;
    }
    return 0;
}
