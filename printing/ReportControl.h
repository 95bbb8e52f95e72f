#pragma once
// The report control of the Form 29 print menu (Cry): the report-template printers set its
// report file, margins, header font and parameter list, then run it to the preview (draft) or
// print it (official). It opens the template from the template table, fills its parameters and
// draws the page through the print service. Every setting it receives is kept in `trace` in
// order, so a caller's use of it can be read back.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>

namespace vt::printing {

class CrystalReport {
public:
    // Back to the state after loading: no file, no parameters, window destination.
    void Reset();
    void setDiscardSavedData(bool v);
    void setReportFileName(const QString& path);
    void setMargins(int left, int top);
    // "HEADER;font;size ;X;X;X;X": the section's font.
    void setSectionFont(int entrada, const QString& texto);
    // "name;value;true", numbered from 0.
    void setParameterField(int entrada, const QString& texto);
    void setWindowState(int16_t estado);
    void setWindowShowPrintSetupBtn(bool v);
    void setDestination(int16_t destino); // 0 the preview window, 1 the printer
    // Action 1 runs the report to its destination; false when it could not (LastErrorNumber).
    bool setAction(int16_t accion);
    void PrintReportSetup() { trace << QStringLiteral("PrintSetup"); }
    // Prints to the destination: 0 when printed, else the error number (LastErrorNumber).
    int16_t PrintReport();

    QString ReportFileName;
    int MarginLeft = 0, MarginTop = 0;
    int16_t WindowState = 0;
    int16_t Destination = 0;
    std::map<int, QString> SectionFont;
    std::map<int, QString> ParameterFields;
    int32_t LastErrorNumber = 0;
    QString LastErrorString;
    QStringList trace;
    // The printer a preview goes to (kPreviewPrinter unless a test points elsewhere).
    static QString previewPrinter;

private:
    bool run();
};

// The one control of the process.
CrystalReport& Cry();

// Splits "name;value;true" into its name and value.
void splitParameter(const QString& entrada, QString& nombre, QString& valor);

} // namespace vt::printing
