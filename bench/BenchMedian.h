#pragma once

// The median time of a round of work, after one warm-up round (caches and
// fonts), with the event loop run after each round as the window would.
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

inline double Bench_MedianMs(const std::function<void()> &round, int runs = 9)
{
    round();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        round();
        QApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
