#pragma once
// The properties of a template: its name, book, description, file type and separators, work folder and the
// fields of its record types. Its rules are in import_assistant/BookDefinitions.h.

#include "import_assistant/Engine.h"

#include <QDialog>

class frmPropiedades : public QDialog {
public:
    frmPropiedades(const Plantilla& plantilla, QWidget* parent = nullptr);
};

// The legend of the codes of a book, by the title the record editor holds; "Form1" and no
// frame for a title it does not know.
class FormInformacion : public QDialog {
public:
    explicit FormInformacion(const QString& tituloLibro, QWidget* parent = nullptr);
};

// The replace mode of a hand-over: how the data already loaded is to be replaced.
class frmListoBV : public QDialog {
public:
    explicit frmListoBV(int idProcesoPendiente, QWidget* parent = nullptr);
    int gModoReemplazo() const { return modo_; }

private:
    int modo_ = 0;
};
