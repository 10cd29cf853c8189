#pragma once

class QApplication;

// Runs the program: start-up sequence, main window, event loop, shut-down.
int Tarvo_Main(QApplication &app);
