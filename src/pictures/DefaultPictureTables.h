// The stock aircraft variants and panels and their shipped pictures.
#pragma once

#include <initializer_list>

// Pairs aircraft folders and panel configuration files with picture file names, as constant data
// that holds no logic. Aircraft entries carry an ordered list, one picture per variant, while
// panel entries carry a single picture for one panel.cfg. Both kinds use a flag to choose the base
// folder that their relative path is joined to. The two tables are independent: their step numbers
// agree up to 20 and then part, so 21 is Robinson_R22 among the aircraft but EH101 among the
// panels.
struct DefaultAircraftPictures {
    // Unique within the aircraft table and equal to the entry's position counted from 1.
    int step;
    const char *folder; // below Airplanes, or SimObjects when inSimObjects
    // True for the three Rotorcraft entries, whose folder text starts one level higher and so
    // includes "Rotorcraft" itself.
    bool inSimObjects;
    // The position decides the variant, not the digit in the name: for DG808S, fltsim.0 gets
    // dg808s3.jpg and fltsim.3 gets dg808s0.jpg. The length differs per aircraft, so an index must
    // be checked against size(). Copying an entry copies only a reference to the list, whose
    // elements live as long as the original entry.
    std::initializer_list<const char *> pictures; // of fltsim.0, fltsim.1, ...
};

// One panel and its picture; an aircraft with two panels takes two entries.
struct DefaultPanelPicture {
    // Not unique: 5, 8 and 18 each occur twice, for the standard panel and the panel.g1000 one, so
    // a lookup by step must go on after the first match.
    int step;
    // A path down to the configuration file itself, unlike the aircraft entries, which stop at the
    // folder.
    const char *panelCfg;
    bool inSimObjects;
    // May be shared: both Maule panels name maulem7p.jpg.
    const char *picture;
};

// Reordering the names inside an entry reassigns pictures to other variants. The order of
// beech_baron_58 shows this: bb584.jpg comes before bb583.jpg, so fltsim.3 gets bb584.jpg.
inline const DefaultAircraftPictures DefaultAircraftPictureTable[] = {
    {1, "Airbus_A321", false, {"airb3210.jpg", "airb32101.jpg", "airb32102.jpg", "airb32103.jpg"}},
    {2, "Aircreation_582SL", false, {"airc5820.jpg", "airc5821.jpg", "airc5822.jpg", "airc5823.jpg"}},
    {3, "B737_800", false, {"b7378000.jpg", "b7378001.jpg", "b7378002.jpg", "b7378003.jpg", "b7378004.jpg", "b7378005.jpg"}},
    {4, "b747_400", false, {"b7474000.jpg", "b7474001.jpg", "b7474002.jpg", "b7474003.jpg", "b7474004.jpg", "b7474005.jpg", "b7474006.jpg"}},
    {5, "beech_baron_58", false, {"bb580.jpg", "bb581.jpg", "bb582.jpg", "bb584.jpg", "bb583.jpg"}},
    {6, "Beech_King_Air_350", false, {"bka3500.jpg", "bka3501.jpg", "bka3502.jpg", "bka3503.jpg"}},
    {7, "Bombardier_CRJ_700", false, {"bomb7000.jpg", "bomb7001.jpg", "bomb7002.jpg", "bomb7003.jpg"}},
    {8, "C172", false, {"C1720.jpg", "C1721.jpg", "C1722.jpg", "C1723.jpg", "C1724.jpg", "C1725.jpg"}},
    {9, "C208B", false, {"c2080.jpg", "c2081.jpg", "c2082.jpg", "c2083.jpg"}},
    {10, "DeHavilland_Beaver_DHC2", false, {"dehdhc20.jpg", "dehdhc21.jpg", "dehdhc22.jpg"}},
    {11, "DG808S", false, {"dg808s3.jpg", "dg808s1.jpg", "dg808s2.jpg", "dg808s0.jpg"}},
    {12, "Douglas_DC3", false, {"dougdc30.jpg", "dougdc31.jpg", "dougdc32.jpg", "dougdc33.jpg", "dougdc34.jpg", "dougdc35.jpg"}},
    {13, "Extra300", false, {"extr3000.jpg", "extr3001.jpg", "extr3002.jpg", "extr3003.jpg", "extr3004.jpg"}},
    {14, "Grumman_Goose_G21A", false, {"ggoose0.jpg", "ggoose1.jpg", "ggoose2.jpg", "ggoose3.jpg", "ggoose4.jpg", "ggoose5.jpg", "ggoose6.jpg"}},
    {15, "Lear45", false, {"lear450.jpg", "lear451.jpg"}},
    {16, "Maule_M7_260C", false, {"maulem70.jpg", "maulem71.jpg", "maulem72.jpg", "maulem73.jpg", "maulem74.jpg", "maulem75.jpg"}},
    {17, "Maule_M7_260C_Ski", false, {"maules70.jpg", "maules71.jpg"}},
    {18, "Mooney_Bravo", false, {"moobra0.jpg", "moobra1.jpg", "moobra2.jpg"}},
    {19, "Piper_J3Cub", false, {"pipj30.jpg", "pipj31.jpg", "pipj32.jpg"}},
    {20, "Rotorcraft\\Bell206B", true, {"b206b0.jpg", "b206b1.jpg", "b206b2.jpg", "b206b3.jpg", "b206b4.jpg", "b206b5.jpg", "b206b6.jpg", "b206b7.jpg", "b206b8.jpg", "b206b9.jpg", "b206b10.jpg", "b206b11.jpg", "b206b12.jpg"}},
    {21, "Rotorcraft\\Robinson_R22", true, {"robr220.jpg", "robr221.jpg", "robr222.jpg"}},
    {22, "Rotorcraft\\EH101", true, {"eh1010.jpg", "eh1011.jpg", "eh1012.jpg", "eh1013.jpg", "eh1014.jpg", "eh1015.jpg", "eh1016.jpg", "eh1017.jpg", "eh1018.jpg", "eh1019.jpg", "eh10110.jpg", "eh10111.jpg", "eh10112.jpg"}},
    {23, "FA-18", false, {"fa180.jpg", "fa181.jpg", "fa182.jpg", "fa183.jpg", "fa184.jpg", "fa185.jpg", "fa186.jpg", "fa187.jpg", "fa188.jpg", "fa189.jpg", "fa1810.jpg", "fa1811.jpg", "fa1812.jpg", "fa1813.jpg"}},
    {24, "P51_Racer", false, {"p510.jpg", "p511.jpg", "p512.jpg", "p513.jpg", "p514.jpg", "p515.jpg", "p516.jpg", "p517.jpg", "p518.jpg"}},
};

// The rotorcraft are not grouped together here: Robinson_R22 comes last, as step 24.
inline const DefaultPanelPicture DefaultPanelPictureTable[] = {
    {1, "Airbus_A321\\panel\\panel.cfg", false, "airb321p.jpg"},
    {2, "Aircreation_582SL\\panel\\panel.cfg", false, "airc582p.jpg"},
    {3, "B737_800\\panel\\panel.cfg", false, "b737800p.jpg"},
    {4, "b747_400\\panel\\panel.cfg", false, "b747400p.jpg"},
    {5, "beech_baron_58\\panel\\panel.cfg", false, "bb580p1.jpg"},
    {5, "beech_baron_58\\panel.g1000\\Panel.cfg", false, "bb580p2.jpg"},
    {6, "Beech_King_Air_350\\panel\\panel.cfg", false, "bka350p.jpg"},
    {7, "Bombardier_CRJ_700\\panel\\panel.cfg", false, "bomb700p.jpg"},
    {8, "C172\\panel\\panel.cfg", false, "c172p1.jpg"},
    {8, "C172\\panel.g1000\\Panel.cfg", false, "c172p2.jpg"},
    {9, "C208B\\panel\\panel.cfg", false, "c208p.jpg"},
    {10, "DeHavilland_Beaver_DHC2\\panel\\panel.cfg", false, "dehdhc2p.jpg"},
    {11, "DG808S\\panel\\panel.cfg", false, "dg808sp.jpg"},
    {12, "Douglas_DC3\\panel\\panel.cfg", false, "dougdc3p.jpg"},
    {13, "Extra300\\panel\\panel.cfg", false, "extr300p.jpg"},
    {14, "Grumman_Goose_G21A\\panel\\panel.cfg", false, "ggoosep.jpg"},
    {15, "Lear45\\panel\\panel.cfg", false, "lear450p.jpg"},
    {16, "Maule_M7_260C\\panel\\panel.cfg", false, "maulem7p.jpg"},
    {17, "Maule_M7_260C_Ski\\panel\\panel.cfg", false, "maulem7p.jpg"},
    {18, "Mooney_Bravo\\panel\\panel.cfg", false, "moobrap1.jpg"},
    {18, "Mooney_Bravo\\panel.g1000\\Panel.cfg", false, "moobrap2.jpg"},
    {19, "Piper_J3Cub\\panel\\panel.cfg", false, "pipj3p.jpg"},
    {20, "Rotorcraft/Bell206B\\panel\\panel.cfg", true, "b206bp.jpg"},
    {21, "Rotorcraft/EH101\\panel\\panel.cfg", true, "eh101p.jpg"},
    {22, "FA-18\\panel\\panel.cfg", false, "fa-18p.jpg"},
    {23, "P51_Racer\\panel\\panel.cfg", false, "p51p.jpg"},
    {24, "Rotorcraft/Robinson_R22\\panel\\panel.cfg", true, "robr22p.jpg"},
};
