#pragma once
// The end-of-day report.
#include "core/NewSingleton.h"

class DayReportScreen : public NewSingleton<DayReportScreen> {
    ENGINE_COMPONENT(DayReportScreen)

    // Opens the report, or closes it when it is open.
    static void ShowReport() {
        if (DayReportScreen* screen = Instance()) screen->isShown = !screen->isShown;
    }

    // The report is on screen.
    static bool IsShowing() {
        DayReportScreen* screen = InstanceClone().Get();
        return screen && screen->isShown;
    }

    bool isShown = false;
};
