#pragma once
// The help topics of a product and year, rows of the installation's PAR/Help.mdb whose pages lie
// in HELP/<product><year>/: the topic, the list of topics found by key or by title, and where the
// help database and folder are.

#include "libraries/Pellion/PellionGlobal.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace Pellion {

class ListaTema;

class PELLION_EXPORT Tema {
public:
    int16_t ID = 0;
    QString Titulo;
    QString Ancla;
    QString URL;

    // The page and, when there is one, "#" and its anchor.
    QString Link() const;
    // Reloads the page, anchor and title of the topic's ID; a topic without an ID is left alone.
    void Traer();

private:
    friend class ListaTema;
    Tema() = default;
};

class PELLION_EXPORT ListaTema {
public:
    QString Key;
    QString Producto;
    QString Anio;

    // The topics of Key, Producto and Anio; a failed query shows its error and keeps the list.
    void TraerKey();
    // The topics of Producto and Anio whose title contains the text.
    void TraerDesc(const QString& texto);

    // A new topic, added under sKey unless that key is taken (then only handed back).
    std::shared_ptr<Tema> Add(const QString& url, const QString& ancla, const QString& titulo, int16_t id,
                              const QString& sKey);
    std::shared_ptr<Tema> Item(int indice) const; // 1-based
    std::shared_ptr<Tema> Item(const QString& clave) const;
    int Count() const { return int(temas_.size()); }
    void Remove(int indice);
    void Remove(const QString& clave);
    void Clear();
    // A topic made for one use: the control loads one by its ID to open it.
    static std::shared_ptr<Tema> NuevoTema();

private:
    void trae(const QString& condicion, const QString& valor);
    std::vector<std::pair<QString, std::shared_ptr<Tema>>> temas_;
};

// The library's own list, which a host may use without making one.
PELLION_EXPORT ListaTema& listaTemaGlobal();

// "Provider=...;Data Source=<root>\PAR\Help.mdb;Jet OLEDB:Database ;" (double backslashes single).
PELLION_EXPORT QString CadenaConexionAyuda();
// <root>\HELP\ (double backslashes single).
PELLION_EXPORT QString CarpetaAyuda();

// A help database with its table and no topics, or the table put into one at path that lacks it;
// false when it cannot be made.
PELLION_EXPORT bool creaBaseAyuda(const QString& path);

} // namespace Pellion
