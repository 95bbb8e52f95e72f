#pragma once
// What the page layer and the printer code share: lengths in centimetres and the printer's twips
// (567 to a centimetre), the page of a job (paper, printable area, calibration offsets), a font as
// the print code sets it, and the Form 29 font pair and printer calibration of the settings files.

#include <QString>
#include <array>
#include <cstdint>
#include <cstring>

namespace vt::printing {

// Every length in cm.
struct PageState {
    float LargoPapel = 0, AnchoPapel = 0; // long and short side of the paper
    int16_t Orientacion = 1;              // 1 portrait, 2 landscape
    QString NombreImpresora;              // the printer chosen in the print dialog
    float G = 0;                          // line gap added to every advance and fitting test
    float OX = 0, OY = 0;                 // calibration offsets of the orientation in use
    float T = 0, L = 0, H = 0, W = 0;     // printable area; W from the left margin
    float T0 = 0, L0 = 0, H0 = 0, W0 = 0; // base area, L0 also the least left margin
};

// A font as the print code passes it: switches are on when non-zero (True is -1).
struct FontRecord {
    QString Nombre;
    int16_t Tamano = 0; // whole points
    int16_t Negrita = 0, Subrayado = 0, Cursiva = 0, Tachado = 0;
};

// `convierte(valor)`, kept in a small table by the argument's bits: the page layer converts the
// same few lengths (a column's edges, a row's lines) in every cell of a book. One job at a time.
template <class De, class A, A (*convierte)(De)>
A remembered(De valor)
{
    struct Entrada {
        De de{};
        A a{};
        bool usada = false;
    };
    static std::array<Entrada, 256> tabla{};
    std::uint64_t bits = 0;
    std::memcpy(&bits, &valor, sizeof valor);
    Entrada& e = tabla[(bits * 0x9E3779B97F4A7C15ull) >> 56];
    // Compared by their bits: the very same argument, whatever it is.
    if (!e.usada || std::memcmp(&e.de, &valor, sizeof valor) != 0)
        e = {valor, convierte(valor), true};
    return e.a;
}

} // namespace vt::printing

// The Form 29 printers' font pair and the printer calibration (cm) read from the settings files.
struct FuenteFormulario {
    QString Nombre;
    int16_t Tamano = 0;
};
struct CalibracionImpresora {
    float DeltaX = 0, DeltaY = 0, Largo = 0, Ancho = 0, DeltaXHor = 0, DeltaYHor = 0;
};

float TwipsACm(double twips);
// cm x 567 rounded to whole twips.
int CmATwips(float cm);
