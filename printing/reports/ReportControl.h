#pragma once
// The report control through which the report-template printers print: a plain object that keeps
// every setting in the order given (callers and tests read them back), and a run that opens the
// template from the template table, puts the parameter values in its fields and draws it through
// the printer service, into the preview or to the current printer. Positions and margins are
// twips.

#include "printing/BookPrintRequest.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace vt::report {

class ReportDocument;
struct ReportTemplate;

// Runs a job on the current printer laid on the template's paper and orientation (put back after);
// a printer without that paper gets the page shrunk to fit. False when nothing was printed: the
// printer service's lastFailure() says why (empty when the user cancelled). `pdf` is the PDF file
// proposed (empty: the one of the working period).
bool runOnTemplatePaper(const ReportTemplate& plantilla, const QString& titulo, const std::function<void()>& job,
                        const QString& pdf = QString());
// Prints one page of the open report as it stands: its drawing, texts and fields at their places
// and margins.
bool printFieldPage(ReportDocument& doc, const QString& titulo);

// One setting as given: its name, its entry for the indexed ones (-1 for the others), its value.
struct ControlSetting {
    QString name;
    int index = -1;
    QString value;
    bool operator==(const ControlSetting&) const = default;
};

inline constexpr int kDestinoVentana = 0, kDestinoImpresora = 1;
// The run that produced no output (no preview, the printer or the file chooser refused).
inline constexpr int kErrorImpresion = 20599;
// The run whose template lists rows that its data file could not give.
inline constexpr int kErrorDatos = 20532;

class ReportControl {
public:
    // Forgets every setting and the last error: no file, destination the preview window.
    void Reset();
    void setReportFileName(const QString& path);
    // Where the n-th table (0-based) of the report, or of the subreport selected, reads its rows;
    // a template's row list reads data file 0 of the report.
    void setDataFiles(int n, const QString& path);
    // Entry n (0-based): the parameter's name, ";", the value and ";true".
    void setParameterFields(int n, const QString& texto);
    // Entry n: a sign and the table and field in braces ("+{Retenciones.dFecha}").
    void setSortFields(int n, const QString& campo);
    // The book print request the report prints: its month names the PDF proposed, and a template
    // that prints a book's detail pages with the direct layout prints them for it. Not a setting of
    // its own: the template still takes the request's texts as parameters.
    void setBookRequest(const vt::printing::BookPrintRequest& pedido) { pedido_ = pedido; }
    // The subreport the following data files apply to.
    void setSubreportToChange(const QString& nombre);
    // The n-th subreport's name; the templates drawn here have none, so empty.
    QString GetNthSubreportName(int n) const;
    void setWindowTitle(const QString& titulo);
    // Printed in the template's kReportTitleField; the preview's title when no window title.
    void setReportTitle(const QString& titulo);
    void setWindowState(int estado);
    void setWindowShowPrintSetupBtn(bool mostrar);
    void setMarginLeft(int twips);
    void setMarginTop(int twips);
    // Entry n: the section's name, ";", the font name, ";", the size, and further ";"-separated
    // settings; "X" (or an empty part) leaves that setting as the template has it.
    void setSectionFont(int n, const QString& texto);
    // 0 the preview window (after a reset), 1 the current printer.
    void setDestination(int destino);
    // 1 runs the report. 0 when it ran, else the error number (LastErrorNumber).
    int setAction(int accion);
    // Runs the report; 0 when it ran, else the error number.
    int PrintReport();
    // A figure of the report could not be read: the run prints nothing and fails with the read's
    // number and text, so that no 0 in its place goes out on paper; inside a ReportJob the whole
    // job prints nothing. Reset forgets it.
    void failRead(int numero, const QString& texto);

    int LastErrorNumber = 0;
    QString LastErrorString;
    const std::vector<ControlSetting>& settings() const { return ajustes_; }

private:
    void anota(const char* nombre, int indice, const QString& valor);
    int ejecuta();
    int falla(int numero, const QString& texto);

    std::vector<ControlSetting> ajustes_;
    QString archivo_;
    QString titulo_, tituloInforme_;
    QString datos_, subinforme_;
    std::vector<std::pair<int, QString>> archivos_; // data files of the report by index
    QString orden_;                                 // ORDER BY term of sort field 0
    std::vector<std::pair<int, QString>> parametros_, fuentes_;
    int margenIzq_ = 0, margenSup_ = 0;
    int destino_ = kDestinoVentana;
    std::optional<vt::printing::BookPrintRequest> pedido_;
    std::optional<std::pair<int, QString>> lecturaFallida_;
};

// While one lives, every report run goes into one print job: the runs are kept in their order and
// drawn one after the other, each from a new page, when finish() is called (or the scope ends).
// A book printed through several templates is then one job with one print dialog.
class ReportJob {
public:
    ReportJob();
    ~ReportJob();
    ReportJob(const ReportJob&) = delete;
    ReportJob& operator=(const ReportJob&) = delete;
    // Runs the job; 0 when it ran (or held nothing, or is inside another, or a run of it failed a
    // read, which that run told), else kErrorImpresion with `error` set.
    int finish(QString& error);
    // Nothing of the job is printed: a figure of it could not be read (told by the caller). Inside
    // another job, that one prints nothing either.
    void cancel();

private:
    bool anidado_ = false;
};

} // namespace vt::report

// The report control of the Form 29 print menu, which the report-template printers share; every
// print starts with its reset.
vt::report::ReportControl& Cry();
