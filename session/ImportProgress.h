#pragma once
// The injection window's progress display as the injection hooks drive it: the label of the file
// in process, the progress bar and the percentage label. The window of the data loading
// implements it; the main window hands it out through the shell.

#include <QString>

namespace vt::session {

class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    virtual void setFileCaption(const QString& caption) = 0; // lblArchivo
    virtual int value() const = 0;                           // prgAvance
    virtual int maximum() const = 0;
    virtual void setValue(int value) = 0;
    virtual QString percentCaption() const = 0; // lblPorciento
    virtual void setPercentCaption(const QString& caption) = 0;
};

} // namespace vt::session
