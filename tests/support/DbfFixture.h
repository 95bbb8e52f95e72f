#pragma once
// Legacy DBF tables of an installation for tests: the PAR tables the common helpers open
// (PROPUSUA with its index PROPU_01, CoActiv) and a taxpayer's month-registry table MSATB03.DBF.
// Real dBASE III files written through platform/dbf.

#include <QString>
#include <utility>
#include <vector>

namespace vt::test {

class TempInstall;

struct UserRights {
    QString user; // login, up to 8 characters
    QString f29 = QStringLiteral(" ");
    QString cer = QStringLiteral(" ");
    QString f22 = QStringLiteral(" ");
    QString fut = QStringLiteral(" ");
    QString p01 = QStringLiteral(" ");
    QString p02 = QStringLiteral(" ");
    bool deleted = false;
};

// PAR/PROPUSUA.dbf (USUARIO C8, F29, CER, F22, Fut, P01, P02 C1) with the rows given, and its
// index PAR/PROPU_01.idx on USUARIO.
void writePropUsua(const TempInstall& install, const std::vector<UserRights>& users);

// PAR/CoActiv.dbf (Codigo C6, Version N2) with the rows given (code, version).
void writeCoActiv(const TempInstall& install, const std::vector<std::pair<QString, int>>& activities);

// RUTS/<eightDigits>/MSATB03.DBF (MES N2, ANO N4, ESTADO C1) with one row per month of a year.
// Returns the table's path.
QString writeRegistryTable(const TempInstall& install, const QString& eightDigits, int year = 2021);

} // namespace vt::test
