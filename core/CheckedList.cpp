/*
 * Logs accesses that fell outside their list and remembers, by list name, which bad reads were
 * already logged.
 */
#include "core/CheckedList.h"

#include <set>
#include <string>

#include "engine/core/StaticReset.h"
#include "engine/platform/Log.h"

namespace checked::detail {
namespace {

std::set<std::string>& ReportedLists() {
    static std::set<std::string> reported;
    return reported;
}

const bool kResetRegistered = engine::StaticReset::Register([] { ReportedLists().clear(); });

}  // namespace

void ReportBadRead(const char* listName, long long index, size_t size) {
    (void)kResetRegistered;
    // insert reports false for a name already in the set, so lists passed under the same name
    // share a single read warning.
    if (!ReportedLists().insert(listName).second) return;
    engine::Log::Warningf("[GameState] read of {} at index {} outside its {} entries; default used", listName, index,
                          size);
}

void ReportBadWrite(const char* listName, long long index, size_t size) {
    engine::Log::Warningf("[GameState] write to {} at index {} outside its {} entries; ignored", listName, index, size);
}

}  // namespace checked::detail
