#pragma once
// Every text the programs store or write out (the databases, the upload file, the templates) is
// kept in Windows-1252. A text field refuses, as it is typed, pasted or dropped, a character that
// code page lacks, with a message naming it, instead of letting it turn into "?" further on. A
// text already stored keeps its characters: only a new one is refused.

class QApplication;
class QLineEdit;
class QPlainTextEdit;

namespace vt::ui {

// Guards every editable text field of the application, as each is first shown (a field with a
// validator of its own, a numeric or RUT field, already refuses such characters; the file
// chooser's fields are left alone).
void guardStoredText(QApplication& app);

// Guards one field.
void guardStoredText(QLineEdit* field);
void guardStoredText(QPlainTextEdit* field);

} // namespace vt::ui
