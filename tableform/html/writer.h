#pragma once
// The HTML table writer: turns the table with its rows, cells, cell objects
// and form controls into the editor's HTML text. Lines end with CR LF; cells
// begin with a tab, form controls with a line break and two tabs. The blanks,
// quotes and "#" of the output are fixed: other programs and the editor's own
// reader rely on them.
#include <string>
#include <vector>

#include "tableform/model/attributes.h"

class QWidget;

namespace tableform {

class TTable;
class TRow;
class TCell;
class THTMLText;
class TURL;
class THTMLImage;
class TUnknown;
class TCTextBox;
class TCListBox;
class TCRadioButton;
class TCCheckBox;
class TCTextArea;
class TCResetButton;
class TCSubmitButton;
class TCPassword;
class TCHidden;
class TCImage;
class TCForm;

// The table file named by the main window's caption: the text after the
// first " - ", or empty when the caption has none.
std::string TableFileFromCaption(const std::string& caption);

// The whole text: TextBefore, the FORM start, the table start, the rows,
// "</TABLE>", the FORM end, TextAfter. tableFile (may be empty) is the file
// against which pictures still addressed by a local path are made relative;
// such a picture's Src is set to that URL, the one change made to the model.
std::string CompileToHTML(TTable& table, const std::string& tableFile);

// The FORM start tag, "<FORM>" when there is no FORM definition but a form
// control, or empty text.
std::string GenerateFormDef(const TTable& table);
// "</FORM>" CR LF under the same condition, else empty text.
std::string CloseFormDef(const TTable& table);
// The TABLE start tag, the caption and the table's loose text.
std::string GenerateTableTags(const TTable& table);
// True when some cell holds a child control that is not a text, picture,
// raw element or link; false with no table or no table panel.
bool DetectFormElement(const TTable* table);

// The rows in order, each group of rows (THEAD, TBODY, TFOOT) around its
// rows, each row followed by the tags that stood after it (TagsAfter).
std::string GenerateRows(TTable& table, const std::string& tableFile);
std::string GenerateRowTags(TRow& row, const std::string& tableFile);
// A cell as TD, or TH for a header cell, with its objects in their order.
// An object read from a page is written with the blanks it had there while
// its neighbours are the ones it had; any other with the writer's blanks.
std::string GenerateCellTags(TCell& cell, const std::string& tableFile);
// One object of a cell by its kind, with the writer's blanks around it; a
// control of any other class gives "".
std::string GenerateObjectTags(QWidget* object, const std::string& tableFile);

// The start tags as the writer writes them, kept attributes included (each
// after the attributes the editor writes, unless one of its name is written).
std::string TableStartTag(const TTable& table);
std::string CaptionStartTag(const TTable& table);
std::string RowStartTag(const TRow& row);
std::string CellStartTag(const TCell& cell);
std::string FormStartTag(const TCForm& form);
std::string LinkStartTag(const TURL& link);
// The A tag around a picture (empty without HREF), and the IMG tag with the SRC given.
std::string PictureLinkStartTag(const THTMLImage& image);
std::string PictureTag(const THTMLImage& image, const std::string& src);
// A form control's element; its first tag is its start tag.
std::string ControlElement(const QWidget* control);

// The attributes of `read` that the start tag does not hold (names compared
// ignoring case): what the editor keeps of a tag it read, having written the
// start tag from what it took; those it holds go to Spellings, as read.
TKeptAttributes AttributesNotWritten(const std::vector<vorrel::HTMLAttribute>& read,
                                     const std::string& startTag);

// The style tags the writer puts around a text, opening and closing, without
// the spellings read: what the text's StyleAsRead stands for.
std::string TextStyleTags(const THTMLText& text);

std::string GenerateTextTags(const THTMLText& text);
std::string GenerateURLTags(const TURL& link);
std::string GenerateImageTags(THTMLImage& image, const std::string& tableFile);
std::string GenerateUnknownTags(const TUnknown& element);
std::string GenerateTextBoxTags(const TCTextBox& box);
std::string GenerateListBoxTags(const TCListBox& list);
std::string GenerateRadioButtonTags(const TCRadioButton& radio);
std::string GenerateCheckBoxTags(const TCCheckBox& check);
std::string GenerateTextAreaTags(const TCTextArea& area);
std::string GenerateResetTags(const TCResetButton& reset);
std::string GenerateSubmitTags(const TCSubmitButton& submit);
std::string GeneratePasswordTags(const TCPassword& password);
std::string GenerateHiddenTags(const TCHidden& hidden);
std::string GenerateFImageTags(const TCImage& image);

}  // namespace tableform
