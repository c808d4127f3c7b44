#include "tableform/ui/contenteditors.h"

namespace tableform {

bool ShowURLEditor(TURL&, bool, const TObjectEditing&) { return false; }

}  // namespace tableform
