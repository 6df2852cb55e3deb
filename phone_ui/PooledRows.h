#pragma once
// The rows of a phone list kept for reuse: a list fills the rows it needs
// from the ones made for an earlier fill, makes the missing ones from its
// row template and hides the rest.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/platform/Log.h"

// Hides every row, then shows rows 0..count-1, each filled by fill(row, n)
// before it is shown. A row made from the template that is no Row stops the
// list with one error line naming the screen; a row destroyed meanwhile is
// passed over.
template <class Row, class Fill>
void FillPooledRows(std::vector<engine::Ref<Row>>& rows, int count, const engine::Template& rowTemplate,
                    engine::Transform* parent, const std::string& screen, Fill fill) {
    for (const engine::Ref<Row>& ref : rows)
        if (Row* row = ref.Get()) row->SetActive(false);
    for (int n = 0; n < count; ++n) {
        if (n >= static_cast<int>(rows.size())) {
            engine::GameObject* made = engine::Instantiate(rowTemplate, parent);
            Row* row = made ? made->GetComponent<Row>() : nullptr;
            if (!row) {
                engine::Log::Error(screen + ": the row template gives no " + Row::StaticTypeName() +
                                   "; the list stops here");
                return;
            }
            rows.emplace_back(row);
        }
        Row* row = rows[static_cast<size_t>(n)].Get();
        if (!row) continue;
        fill(*row, n);
        row->SetActive(true);
    }
}
