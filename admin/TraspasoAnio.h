#pragma once
// Bringing the administration database into a new tax year: the per-year relation tables, the
// rollover chain that carries catalogues and product links of year N-1 into year N, its two
// follow-up steps, and the reader of the release marks of Config.ini (section "BVACT").
//
// Every step opens its own connection and runs as one transaction: an error ends the step
// quietly with False and leaves the database as it was; running a step again adds nothing.

#include <QString>

// Creation of the tables later releases added; an existing table is left as it is, silently.
void CreaTablaComunaContrib();
void CreaTablaComunaPostalContrib();
void CreaTablaActividadContrib();
void CreaTablaCtrlCierreAnio();

// Key clave of section "BVACT" of the installation's Config.ini; "" when absent.
QString LeeMarcaBVACT(const QString& clave);

// The chain for target year anio: communes, activities, products (its failure stops the
// chain), taxpayer-product links, settings, user-product links (the chain's result).
bool TraspasaAnioAdministracion(int anio);

bool TraspasaComunasAnio(int anio);
bool TraspasaActividadesAnio(int anio);
bool TraspasaProductosAnio(int anio);
bool TraspasaProductosContribAnio(int anio);
// Copies each taxpayer's settings of the old product to the new one, name by name, when the
// taxpayer has no setting of that name for the new product yet.
bool TraspasaConstantesContribProdAnio(int anio);
bool TraspasaProductosUsuarioAnio(int anio);
// Commune, postal commune and activity of year anio for every taxpayer.
bool TraspasaRelacionesContribAnio(int anio);
// Carries the "REPRESENTANTE" setting to the product rows of year anio. True when the step
// committed.
bool TraspasaRepresentantesAnio(int anio);
