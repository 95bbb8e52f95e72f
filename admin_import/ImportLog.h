#pragma once
// The run log of an administration data import and the reading of its text sources: both in the
// Windows code page, the log in the installation's LOGs folder under a name stamped with the
// moment of the run.

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>

namespace vt::adminimport {

class ImportLog {
public:
    // Creates <root>LOGs/<prefix><stamp>.txt (the folder when missing, an older file replaced);
    // nombre receives the file's name. False when the log cannot be made.
    bool crea(const QString& raiz, const QString& prefijo, QString& nombre);
    void linea(const QString& texto);
    void cierra() { archivo_.close(); }

private:
    QFile archivo_;
};

// The moment in the short date and long time forms, "-", "/" and ":" removed, blanks as "_".
QString marcaTiempo(const QDateTime& momento);

// The lines of a text source (Windows code page, CR LF or LF); nullopt when it cannot be read.
// The break after the last line opens no further line.
std::optional<QStringList> leeLineas(const QString& ruta);

// "El proceso de importación ha finalizado." and where the log is, with single CR breaks.
QString mensajeFinal(const QString& raiz, const QString& nombreLog);

} // namespace vt::adminimport
