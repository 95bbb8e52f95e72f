#pragma once
// State of the transfer to the certificates product: the manager and database of the taxpayer's
// certificates file, the product's settings read at its opening, the two row records the
// transfer fills and the writers store, and the switch of the taxpayer classes with
// participations.

#include <QString>
#include <cstdint>
#include <memory>

namespace vt::db {
class AliasManager;
class Database;
} // namespace vt::db

struct ParametrosCertificadosT {
    int32_t CERTIFICADO = 0;
    int32_t DATOS = 1;
    int32_t ORDEN = 0;
    int32_t MES = 0;
    QString RUT;
    QString RENTA;
};

// One fee or participation row of the certificates product.
struct RegHonorarioCertT {
    QString RUT; // dotted, 12 characters
    uint8_t MES = 0;
    uint8_t TIPO = 0;
    double Bruto = 0;
    double Impto = 0;
    QString DATO_USUARIO; // 6 characters
};

// One employee-month of the certificates product.
struct RegSueldoCertT {
    QString RUT;
    uint8_t MES = 0;
    double Bruto = 0;
    double ExNoGrav = 0;
    double Imponible = 0;
    double CotizSal = 0;
    double CotizPrev = 0;
    double Impto = 0;
    double ImpAdic = 0;
    double Renta_Acc = 0;
    double Zona = 0;
    QString DATO_USUARIO;
};

namespace vt::session {
struct CertificatesState {
    std::unique_ptr<vt::db::AliasManager> gGestorCert; // alias "Kovr2016", made on first use
    vt::db::Database* gDbCert = nullptr;
    QString gRutaBaseCert;
    ParametrosCertificadosT ParametrosCertificados;
    RegHonorarioCertT RegHonorarioCert;
    RegSueldoCertT RegSueldoCert;
    bool gClaseConParticipaciones = false;

    CertificatesState();
    ~CertificatesState();
};
extern CertificatesState certificates;
} // namespace vt::session

inline vt::db::Database*& gDbCert = vt::session::certificates.gDbCert;
inline QString& gRutaBaseCert = vt::session::certificates.gRutaBaseCert;
inline ParametrosCertificadosT& ParametrosCertificados = vt::session::certificates.ParametrosCertificados;
inline RegHonorarioCertT& RegHonorarioCert = vt::session::certificates.RegHonorarioCert;
inline RegSueldoCertT& RegSueldoCert = vt::session::certificates.RegSueldoCert;
inline bool& gClaseConParticipaciones = vt::session::certificates.gClaseConParticipaciones;
