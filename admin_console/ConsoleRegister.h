#pragma once
// The office's register as the administration console keeps it: who may work in the console, a
// taxpayer with its address, activity, legal representative and the products and years it
// works, and a user with its products and taxpayers. Everything goes through the administration
// classes, which show the database's text themselves when they fail.

#include <QList>
#include <QString>

#include <cstdint>

namespace vt::console {

// The console's argument "user|taxpayer|product" as the main program passes it.
struct ConsoleArgument {
    int32_t idUsuario = 0;
    int32_t idContribuyente = 0;
    int16_t codigoProducto = 0;
    bool ok = false;
};
ConsoleArgument parseArgument(const QString& argument);

enum class Access {
    Refused,   // no active user with an open session of the product
    Taxpayers, // a user: the taxpayers assigned to him
    Everything // an administrator: every taxpayer and the users
};
// The command line names the user; only one the main program has logged in (an open session
// of the product) is trusted, so that nobody gets rights by typing another user's number.
Access accessOf(int32_t idUsuario, int16_t codigoProducto);

// A product of one year from the product register.
struct ProductYear {
    int32_t idProd = 0;
    int16_t anio = 0;
    QString descripcion;
    int16_t codigo = 0;
    // The same link: product and year.
    friend bool operator==(const ProductYear& a, const ProductYear& b)
    {
        return a.idProd == b.idProd && a.anio == b.anio;
    }
};
QList<ProductYear> productYears();

struct TaxpayerForm {
    int32_t id = 0; // 0: a new taxpayer
    QString rut;    // as typed: dots and dash allowed
    QString nomCorto;
    QString nombre;  // given names of a person; empty for a company
    QString paterno; // first surname, or the company's name
    QString materno;
    QString calle;
    QString numero;
    QString depto;
    QString ciudad;
    QString comuna;       // a commune name of the catalogue of the release year
    int32_t idRegion = 0; // the region a commune the catalogue lacks is added in
    QString actividadCodigo;
    QString actividadDescripcion; // for a code the catalogue lacks
    QString giro;
    int32_t idTipo = 0;
    QString repRut;
    QString repNombre;
    QString repPaterno;
    QString repMaterno;
    QString villa;
    QString nomFantasia;
    // Telephones as the Form 29 prints them: digits only.
    QString codArea;
    QString fono;
    QString celular;
    QString codAreaFax;
    QString fax;
    QString correo;
    QString dirPostal;
    QString comunaPostal;       // empty: no postal commune
    int32_t idRegionPostal = 0; // the region a postal commune the catalogue lacks is added in
    // The accountant, whom the Form 29 of a company names (code 313).
    QString rutCont;
    QString nomCont;
    QString patCont;
    QString matCont;
    QList<ProductYear> productos;
};

// Whether the RUT is a company's (the Form 29 then wants its representative and accountant).
bool isCompanyRut(const QString& rut);

// The catalogues the taxpayer dialog picks from, of the release year.
struct RegionEntry {
    int32_t id = 0;
    QString nombre;
};
QList<RegionEntry> regionEntries();
// The communes of a region (every region: 0), by name.
QStringList communeNames(int32_t idRegion);
// The region of a commune of the release year; 0 when the catalogue lacks it.
int32_t regionOfCommune(const QString& nombre);
struct ActivityEntry {
    QString codigo;
    QString descripcion;
};
// The activities of the release year, by code.
QList<ActivityEntry> activityEntries();

// The first thing that keeps the form from being stored, as the message to show; empty when
// it can be stored.
QString checkTaxpayer(const TaxpayerForm& form);
// The stored taxpayer of form.id; false when it is not there.
bool loadTaxpayer(TaxpayerForm& form);
// Stores the taxpayer (form.id receives a new one's key), its commune and activity (added to
// the release year's catalogue when missing), its representative for every product it works,
// its product links, the user's assignment and its folder under RUTS with the month registry of
// the years it works in this program. False when a step of the administration database failed
// (already shown); a registry that could not take the years is shown as such, the save standing.
bool saveTaxpayer(TaxpayerForm& form, int32_t idUsuario);
bool removeTaxpayer(int32_t idContrib);

struct TaxpayerRow {
    int32_t id = 0;
    QString rut; // dotted
    QString nomCorto;
    QString razonSocial; // the company's name, or the person's names and surnames
};
// The taxpayers the console shows: every one for an administrator, the user's own otherwise.
QList<TaxpayerRow> taxpayerRows(int32_t idUsuario, Access access);

struct UserForm {
    int32_t id = 0;
    QString rut;
    QString nombre;
    QString paterno;
    QString materno;
    QString login;
    QString clave; // empty on an edit: the password stays
    bool administrador = false;
    bool activo = true;
    QList<int32_t> productos;      // ID_PROD granted
    QList<int32_t> contribuyentes; // ID_CONTRIB assigned
};
QString checkUser(const UserForm& form);
bool loadUser(UserForm& form);
// Stores the user and brings its grants and assignments to the form's; admIdUsuario is the
// administrator who assigns.
bool saveUser(UserForm& form, int32_t admIdUsuario);
// The reserved user and the console's own user are never removed.
QString removeUserRefusal(int32_t idUsuario, int32_t consoleUser);
bool removeUser(int32_t idUsuario);

struct UserRow {
    int32_t id = 0;
    QString login;
    QString nombre;
};
QList<UserRow> userRows();

} // namespace vt::console
