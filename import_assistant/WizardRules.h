#pragma once
// Rules of the wizard pages kept apart from their widgets: the regional date check, the
// character-filter cells, the fixed-width ruler in character columns, the record-type lists and
// the association of the book's fields with the source file's columns.

#include "import_assistant/Engine.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

// True when 13 January 2002 in the short date format reads exactly "13/01/2002" or "13-01-2002".
bool gbVerificarConfiguracionRegionalFecha(const QString& shortDateFormat);
bool gbVerificarConfiguracionRegionalFecha();

namespace vt::ia {

// A key typed on a replacement cell of the filter table: the new cell text, or nothing when the
// key changes nothing (codes below 32 other than Backspace). A blank writes "ESP".
std::optional<QString> teclaFiltro(QChar tecla);
// The cell text as the template keeps it ("ESP" is one blank) and back.
QString filtroDeCelda(const QString& celda);
QString celdaDeFiltro(const QString& reemplazo);

// The fixed-width ruler, in character columns. A break after column k stands at column k of the
// unscrolled text; the view shows columns from the horizontal value on, kVisibles of them.
class Regla {
public:
    static constexpr int kVisibles = 72;

    // A press on the view's column c (whole part of x / character width).
    void presiona(int c);
    // A move over column c: the ghost follows within 1 to 71 while a break is being placed.
    void mueve(int c);
    // The release: a new break where the ghost stands, unless blocked or one stands there.
    void suelta();
    // A double click on the break at the view's column c removes it.
    void quita(int c);
    // The horizontal scroll value (columns scrolled off to the left).
    void desplaza(int valor);
    int desplazamiento() const { return scroll_; }

    // Breaks in unscrolled columns, in the order they were made.
    const std::vector<int>& saltos() const { return saltos_; }
    // The view's column of a break, and whether the view shows it.
    int columnaVista(int salto) const { return salto - scroll_; }
    bool visible(int salto) const;
    // The ghost's view column while a break is being placed; -1 when hidden.
    int fantasma() const { return fantasma_; }

    // The breaks of a copied template's field (start p from 1, length n): after p - 1 unless p
    // is 0 or 1, and after p + n - 1; none where a break stands.
    void agregaDeCopia(int p, int n);
    // The fields the breaks cut lines of largoMaximo characters into: (start from 1, length).
    std::vector<std::pair<int, int>> campos(int largoMaximo) const;
    void limpia();

private:
    bool hay(int absoluta) const;
    std::vector<int> saltos_;
    int scroll_ = 0;
    int fantasma_ = -1;
    bool bloqueo_ = false;
};

// The record-type lists of page 7: the book's record types not in the file, and the file's.
struct ArbolRegistros {
    std::vector<RegistroDocumento> disponibles;
    std::vector<RegistroDocumento> archivo;

    // Moves the available record type at index (from 0); false when there is none.
    bool mueve(int indice);
    // With exactly one record type in all, still available: moves it and answers false (the
    // name lists are then disabled); otherwise moves nothing and answers true.
    bool MasRegistros();
};

// The association of page 9: the book's fields (rows) and the source's columns.
class Asociacion {
public:
    struct Fila {
        QString texto; // "   " or " * " and the name (at most 60 characters)
        bool obligatorio = false;
        bool asignada = false; // height 0
    };
    // Rows from the first record type of the file's list; columns from their names.
    void carga(const RegistroDocumento& registro, const QStringList& columnas);

    const std::vector<Fila>& filas() const { return filas_; }
    const QStringList& columnas() const { return columnas_; }
    // Row 1 of a column: the exact text of the field row assigned to it; empty when free.
    const QStringList& asociados() const { return asociados_; }

    bool ocupada(int columna) const;
    // Assigns row fila to column columna (a held column is freed first: ask before). Answers
    // the next free row from fila down and the next free column from columna rightward.
    std::pair<int, int> asigna(int fila, int columna);
    void desasigna(int columna);
    void quitaTodo();
    // "Siguiente" stays greyed while a mandatory field is free.
    bool ControlDeOBL() const;
    // The column (from 1) whose association, without its first three characters and trimmed,
    // is the name; 0 when none.
    int OrdenCampoAsociado(const QString& nombre) const;

private:
    std::vector<Fila> filas_;
    QStringList columnas_;
    QStringList asociados_;
};

} // namespace vt::ia
