#pragma once
// The layout of one page printed through a report template: font, size, margins and the printed
// codes, each tied by parameter name to a field of the template. Positions and margins in twips;
// a negative position keeps the template's own. Codes and lists are shared: what Item returns is
// the code itself, so the preview writes positions back through it.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class Codigo {
public:
    int16_t Tipo = 0; // 0 text, 1 number, 2 mark
    bool Visible = false;
    QString Valor;
    double Arriba = 0;
    double Izq = 0;
    QString NomParam; // matched with the template exactly, letter case counting
    QString Nombre;
};

class ListCod {
public:
    // Appends a code; nullptr (nothing added) when sKey is already in the list.
    std::shared_ptr<Codigo> Add(const QString& Nombre, const QString& NomParam, double Izq, double Arriba,
                                const QString& Valor, int16_t Tipo, bool Visible = true,
                                const QString& sKey = QString());
    // 1-based position or key; nullptr when absent.
    std::shared_ptr<Codigo> Item(int posicion) const;
    std::shared_ptr<Codigo> Item(const QString& clave) const;
    int32_t Count() const { return int32_t(codigos_.size()); }
    // False when the position or key is absent.
    bool Remove(int posicion);
    bool Remove(const QString& clave);

    auto begin() const { return codigos_.begin(); }
    auto end() const { return codigos_.end(); }

private:
    std::vector<std::shared_ptr<Codigo>> codigos_;
    std::vector<QString> claves_; // beside codigos_, empty for a code without key
};

class Formulario {
public:
    std::shared_ptr<ListCod> Codigos = std::make_shared<ListCod>();
    int16_t FontSize = 9;
    QString Fuente;
    double MargenDer = 0; // the top margin, despite its name
    double MargenIzq = 0;
    QString Nombre;
};
