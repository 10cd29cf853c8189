#pragma once

#include <QString>

class CTrafficTools;
class QStatusBar;

// Installing and removing an add-on's flight plans in the Traffic Tools
// master file (older simulators only).

// The add-on's statements still flagged to process are written to the data
// file in the Traffic Tools folder, read back as the source, added to the
// master file, which is then compiled. The add-on's own object is left as it
// was. sDataFile receives the data file written (the installer records it
// among the add-on's files); it is deleted afterwards when asked. The result
// line says whether the plans were incorporated; False with the object's
// message in sMessage.
bool AIFlightPlans_Install(const CTrafficTools &addon, QStatusBar *stsbarForm, bool boolDeleteDataFile,
                           QString &sDataFile, QString &sResultLine, QString &sMessage);

// The add-on's data file read back as the source; its plans are looked for in
// the master file, taken out, and the master file compiled. False with the
// message in sMessage; the master file is then as it was.
bool AIFlightPlans_Remove(const QString &sDataFile, QStatusBar *stsbarForm, QString &sResultLine, QString &sMessage);
