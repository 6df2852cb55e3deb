#pragma once
// The end-of-day report.
#include "core/NewSingleton.h"

class DayReportScreen : public NewSingleton<DayReportScreen> {
    ENGINE_COMPONENT(DayReportScreen)

    // Opens the report, or closes it when it is open.
    static void ShowReport() {
        if (DayReportScreen* screen = Instance()) screen->isShowing = !screen->isShowing;
    }
    // The report is open (customers leave the shop meanwhile); false without
    // a report screen.
    static bool IsShowing() {
        const DayReportScreen* screen = InstanceClone().Get();
        return screen && screen->isShowing;
    }

    bool isShowing = false;
};
