// The table editor's number fields: the shared edit of edition 1.4 with the
// table editor's digit filter, which refuses the point and the paste keys
// that the shared filter lets through.
#include <gtest/gtest.h>

#include "common/ui/vorredit.h"
#include "tableform/routines.h"
#include "testsupport/ui/editkeys.h"

namespace {

using testsupport::EditKeyCase;
using testsupport::kCtrlV;

struct Kind {
  static constexpr testsupport::EditMaking v14Digits{vorrel::TVorrEditEdition::Edition14, tableform::DigitKeyFilter};
};

auto numeric = testsupport::Numeric;
auto decimal = testsupport::Decimal;

const EditKeyCase kKeyCases[] = {
    {"TableEditorRefusesPoint", Kind::v14Digits, decimal, "12", 2, -1, ".", "12"},
    {"TableEditorRefusesPaste", Kind::v14Digits, numeric, "1", 1, -1, std::string{kCtrlV}, "1"},
};

class DigitEditKeys : public ::testing::TestWithParam<EditKeyCase> {};

TEST_P(DigitEditKeys, TypesTheExpectedText) { testsupport::ExpectTypedText(GetParam()); }

INSTANTIATE_TEST_SUITE_P(TableEditor, DigitEditKeys, ::testing::ValuesIn(kKeyCases), testsupport::EditKeyCaseName);

}  // namespace
