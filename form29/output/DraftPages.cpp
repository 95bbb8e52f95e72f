// The Form 29 drafts drawn line by line on plain paper, without a template: each numbered line of the form
// with its caption, code boxes, amounts and sign, the name block and the totals on the front, the
// identification block on the back.

#include "form29/output/DraftPages.h"

#include "form29/output/PreprintedForm.h"
#include "printing/form29/PrintStore.h"
#include "printing/page/PrtWin.h"
#include "session/FeedState.h"
#include "session/PrintState.h"

#include <cmath>
#include <vector>

using vt::printing::FontRecord;

namespace {

// The columns of a code box and its amount. X of the code box may depend on w, the printed
// width of ")" (code X = codigo + porW * w), as may the sign's.
enum Col { A, B, C, Q, R, S, T, S1, S2 };
// One column's measures in centimetres, taken from the left of the printed page. imprimeLinea
// combines them with w, because the ")" after a code is as wide as the printer's font makes it.
struct Columna {
    // With codigoPorW at -1 the code box slides left by w, so that its 0.5 plus the ")" box of w +
    // 0.1 end exactly where the amount box begins. In column C with w = 0.15, X is 15.9 - 0.15 =
    // 15.75, the code ends at 16.25 and the ")" box at 16.5, which is monto.
    float codigo, codigoPorW;
    // Left edge and width of the amount box. The amount is right-aligned in it, so the figures of
    // a column line up on monto + ancho: 11.7 + 3.7 = 15.4 in column B.
    float monto, ancho;
    // The rule drawn under a filled-in amount. In the narrow columns it starts a little right of
    // the amount box but ends on the same edge: in Q, 4.5 + 2.5 and 4.3 + 2.7 are both 7.0.
    float regla, largoRegla;
    // X of the sign box, moved by w in the same way as the code. For A and B it falls between the
    // amount and the next column; for C, and for the columns that have no sign in these tables, it
    // is 20.0.
    float signo, signoPorW;
};
// Indexed directly by Col, with nothing to tie the two together but their order: a column inserted
// in the enum needs its row at the same position here. Widths depend on the neighbours too, as Q's
// amount ends at 7.0 just before R's code at 7.1, and S's at 11.6 where T's code starts.
constexpr Columna kColumnas[] = {
    {6.5f, 0, 7.2f, 3.5f, 7.2f, 3.5f, 10.9f, -1},     // A
    {11.1f, -1, 11.7f, 3.7f, 11.7f, 3.7f, 15.7f, -1}, // B
    {15.9f, -1, 16.5f, 3.5f, 16.5f, 3.5f, 20.0f, 0},  // C
    {3.9f, 0, 4.3f, 2.7f, 4.5f, 2.5f, 20.0f, 0},      // Q
    {7.1f, 0, 7.5f, 2.7f, 7.7f, 2.5f, 20.0f, 0},      // R
    {10.2f, 0, 10.7f, 0.9f, 10.8f, 0.8f, 20.0f, 0},   // S
    {11.6f, 0, 12.1f, 3.4f, 12.2f, 3.4f, 20.0f, 0},   // T
    {4.7f, 0, 5.1f, 2.8f, 5.3f, 2.6f, 20.0f, 0},      // S1
    {10.3f, 0, 10.8f, 2.5f, 10.9f, 2.4f, 20.0f, 0},   // S2
};

// A code of the form and the column it is printed in. The number serves twice: it is printed in
// the code box, and it is the index of the amount in gValoresImpresionF29.
struct Par {
    int16_t codigo;
    Col col;
};
// A sign is printed only while the pair of the same column is being printed, so a sign whose
// column has no pair in the row would not appear at all.
struct Signo {
    const char* texto;
    Col col; // the pair it follows, and whose sign X it takes
};
// A plain label between the pairs, before the first pair whose code box stands right of it.
struct Rotulo {
    // Stored as UTF-8, like the row captions, and converted with fromUtf8 when printed, since
    // labels may hold accented letters.
    const char* texto;
    // Fixed X in centimetres, without the w correction. The labels of a row must be listed by
    // rising X, because imprimeLinea walks through them once and stops at the first that is not
    // yet due.
    float x;
};
// One row of a page. It holds no vertical position: rows are printed in list order from wherever
// the previous one ended, so a changed step count or an added row moves everything below it.
struct Fila {
    // The helpers titulo, linea and bloqueNombre fill this struct by position, so the order of its
    // members has to stay in step with their initializer lists.
    enum Tipo { Titulo, Linea, BloqueNombre } tipo = Linea;
    const char* texto = "";
    // Kept from left to right, since the labels are merged in by comparing their X with each
    // pair's code box in turn.
    std::vector<Par> pares;
    // May hold more than one entry: the row with codes 555 and 596 has a (+) after column A and
    // another after column C.
    std::vector<Signo> signos;
    std::vector<Rotulo> rotulos;
    int16_t pasos = 1; // steps of 0.1 cm after the row
};

// A section heading has only text and spacing. Its rule across the page comes from imprimeTitulo
// and needs no data here.
Fila titulo(const char* texto, int16_t pasos) { return {Fila::Titulo, texto, {}, {}, {}, pasos}; }
// The vectors are taken by value so that the braced lists in the tables can be passed directly,
// then moved into the row.
Fila linea(const char* texto, std::vector<Par> pares, std::vector<Signo> signos, std::vector<Rotulo> rotulos,
           int16_t pasos)
{
    return {Fila::Linea, texto, std::move(pares), std::move(signos), std::move(rotulos), pasos};
}
// The name block and the address-change box of the front, then that many steps.
Fila bloqueNombre(int16_t pasos) { return {Fila::BloqueNombre, "", {}, {}, {}, pasos}; }

// clang-format off
const std::vector<Fila>& filasFrente2006()
{
    // Built on the first call and kept for the life of the program, so the reference returned
    // stays valid. The texts are string literals and are not owned by the rows. The number that
    // opens a caption is plain text; the amounts are found through the codes in the pairs alone.
    static const std::vector<Fila> filas = {
        titulo("IMPUESTO AL VALOR AGREGADO D.L.825/74 (DEBITOS Y VENTAS)", 3),
        linea("1. Exportaciones", {{585, B}, {20, C}}, {}, {}, 1),
        linea("2. Ventas y/o Servicios prestados internos exentos, o no gravados", {{586, B}, {142, C}}, {}, {}, 1),
        linea("3. Factura de Compra recibidas con retención total", {{515, B}, {587, C}}, {}, {}, 1),
        linea("4. Facturas emitidas", {{503, B}, {502, C}}, {{"(+)", C}}, {}, 1),
        linea("5. Boletas", {{110, B}, {111, C}}, {{"(+)", C}}, {}, 1),
        linea("6. Notas de Débito emitidas", {{512, B}, {513, C}}, {{"(+)", C}}, {}, 1),
        linea("7. Notas de Crédito emitidas", {{509, B}, {510, C}}, {{"(-)", C}}, {}, 1),
        linea("8. Notas de Crédito emitidas por vales de máquinas autorizadas", {{708, B}, {709, C}}, {{"(-)", C}}, {}, 1),
        linea("9. Facturas de Compra recibidas con retención parcial", {{516, B}, {517, C}}, {{"(+)", C}}, {}, 1),
        linea("10. Liquidación de Factura", {{500, B}, {501, C}}, {{"(+)", C}}, {}, 1),
        linea("11. Adic. Déb. Fiscal del mes, orig. en devol. exc. registradas en otros períodos por Art. 27 bis", {{154, C}}, {{"(+)", C}}, {}, 1),
        linea("12. Restitución Adic. por prop. de operaciones exentas y/o no grav. concepto Art.27 bis, inc 2o.", {{518, C}}, {{"(+)", C}}, {}, 1),
        linea("13. TOTAL DEBITOS", {{538, C}}, {{"(=)", C}}, {}, 2),
        titulo("IMPUESTO AL VALOR AGREGADO D.L.825/74 (CREDITOS Y COMPRAS)", 2),
        linea("14. IVA por documentos electrónicos recibidos", {{511, B}, {514, C}}, {}, {}, 1),
        linea("15. Internas afectas", {{564, B}, {521, C}}, {}, {}, 1),
        linea("16. Importaciones", {{566, B}, {560, C}}, {}, {}, 1),
        linea("17. Internas exentas, o no gravadas", {{584, B}, {562, C}}, {}, {}, 1),
        linea("18. Facturas recibidas del giro y Facturas de compras emitidas", {{519, B}, {520, C}}, {{"(+)", C}}, {}, 1),
        linea("19. Facturas activo fijo", {{524, B}, {525, C}}, {{"(+)", C}}, {}, 1),
        linea("20. Notas de Crédito recibidas", {{527, B}, {528, C}}, {{"(-)", C}}, {}, 1),
        linea("21. Notas de Débito recibidas", {{531, B}, {532, C}}, {{"(+)", C}}, {}, 1),
        linea("22. Formulario de pago de importaciones del giro", {{534, B}, {535, C}}, {{"(+)", C}}, {}, 1),
        linea("23. Formulario de pago de importaciones de activo fijo", {{536, B}, {553, C}}, {{"(+)", C}}, {}, 1),
        linea("24. Remanente Crédito Fiscal mes anterior", {{504, C}}, {{"(+)", C}}, {}, 1),
        linea("25. Devolución Solicitud Art. 36 (Exportadores)", {{593, C}}, {{"(-)", C}}, {}, 1),
        linea("26. Devolución Solicitud Art. 27 bis (Activo fijo)", {{594, C}}, {{"(-)", C}}, {}, 1),
        linea("27. Certificados Imputación Art. 27 bis (Activo fijo)", {{592, C}}, {{"(-)", C}}, {}, 1),
        linea("27. Devolución Solicitud Art. 3o. (Cambio de Sujeto)", {{539, C}}, {{"(-)", C}}, {}, 1),
        linea("28. Monto Reint. por Dev. indebida de Crédito Fiscal D.S. 348 (Exportadores)", {{164, C}}, {{"(+)", C}}, {}, 1),
        linea("30. Recuperación de Impuesto Específico al Petróleo Diesel", {{127, C}}, {{"(+)", C}}, {}, 1),
        linea("31. Recuperación de Impto. Esp. al Petróleo soportado por Transportistas de Carga", {{544, C}}, {{"(+)", C}}, {}, 1),
        linea("32. Crédito del Art. 11 Ley 18.211 (correspondiente a Zona Franca de Extensión)", {{523, C}}, {{"(+)", C}}, {}, 1),
        linea("33. TOTAL CREDITOS", {{537, C}}, {{"(=)", C}}, {}, 2),
        titulo("IMPUESTO A LA RENTA D.L. 824/74", 2),
        linea("34. Rem. Créd. fis. período sgte.", {{77, A}, {89, C}}, {{"(+)", C}}, {{"IVA determinado", 11.6f}}, 2),
        linea("35. Ret. Impto. 1a. Cat. por rentas de capitales mobiliarios Art. 20 No. 2", {{50, C}}, {{"(+)", C}}, {}, 1),
        linea("36. Retención Impuesto Unico a los Trabajadores", {{48, C}}, {{"(+)", C}}, {}, 1),
        linea("37. Retención Impto. con tasa 10% sobre las rentas del Art. 42 No. 2", {{151, C}}, {{"(+)", C}}, {}, 1),
        linea("38. Retención Impto. con tasa 10% o 20% sobre las rentas del Art. 48", {{153, C}}, {{"(+)", C}}, {}, 1),
        linea("39. Retención a Suplementeros, según Art. 74 No. 5 (tasa 0.5%) LIR", {{54, C}}, {{"(+)", C}}, {}, 1),
        linea("40. Retención por compra de productos mineros, según Art. 74 No. 6 LIR", {{56, C}}, {{"(+)", C}}, {}, 1),
        linea("41. Retención sobre cantidades pag. en cumplimiento de Seguros Dotales del Art.17 No.3 (tasa 15%)", {{588, C}}, {{"(+)", C}}, {}, 1),
        linea("42. Retención sobre retiros de Ahorro Previsional Voluntario del Art.42 bis LIR (tasa 15%)", {{589, C}}, {{"(+)", C}}, {}, 1),
        linea("43. 1a. Cat. Art.84", {{30, Q}, {563, R}, {115, S}, {68, T}, {62, C}}, {{"(+)", C}}, {}, 1),
        linea("44. Mineros, Art.84", {{565, Q}, {120, R}, {542, S}, {122, T}, {123, C}}, {{"(+)", C}}, {}, 1),
        linea("45. Exp. Mineros, Art.84", {{700, Q}, {701, R}, {702, S}, {711, T}, {703, C}}, {{"(+)", C}}, {}, 1),
        linea("46. 2a. Categoría Art. 84, b) (tasa 10%)", {{152, C}}, {{"(+)", C}}, {}, 1),
        linea("47. Taller artesanal Art. 84, c) (tasa de 1.5% o 3%)", {{70, C}}, {{"(+)", C}}, {}, 1),
        linea("48. Transportitas acogidos a Renta Presunta, Art. 84, e) y f) (tasa de 0.3%)", {{66, C}}, {{"(+)", C}}, {}, 1),
        linea("49. SUB TOTAL IMPUESTO DETERMINADO ANVERSO (Suma lín. 33 a 66, columna Impto y/o PPM determinado)", {{595, C}}, {{"(=)", C}}, {}, 5),
        bloqueNombre(5),
        linea("98. TOTAL A PAGAR DENTRO DEL PLAZO LEGAL", {{91, C}}, {{"(=)", C}}, {}, 1),
        linea("99. Más IPC", {{92, C}}, {{"(+)", C}}, {}, 1),
        linea("100. Más Intereses y multas", {{93, C}}, {{"(+)", C}}, {}, 1),
        linea("101. TOTAL A PAGAR CON RECARGO", {{94, C}}, {{"(=)", C}}, {}, 1),
    };
    // The caller gets the shared table itself, const, so that one printing cannot alter the rows
    // of the next.
    return filas;
}

// Compared with filasFrente2006 this list lacks the rows with codes 708/709 and 700 to 703, which
// shifts the numbering of the captions after them. It has 47 numbered rows against 49, and wider
// gaps around the headings, the totals and the name block.
const std::vector<Fila>& filasFrente2005()
{
    // Each edition has a complete table of its own instead of a list of differences, so a change
    // to a caption or code that both share has to be made in both.
    static const std::vector<Fila> filas = {
        titulo("IMPUESTO AL VALOR AGREGADO D.L.825/74 (DEBITOS Y VENTAS)", 4),
        linea("1. Exportaciones", {{585, B}, {20, C}}, {}, {}, 1),
        linea("2. Ventas y/o Servicios prestados internos exentos, o no gravados", {{586, B}, {142, C}}, {}, {}, 1),
        linea("3. Factura de Compra recibidas con retención total", {{515, B}, {587, C}}, {}, {}, 1),
        linea("4. Facturas emitidas", {{503, B}, {502, C}}, {{"(+)", C}}, {}, 1),
        linea("5. Boletas", {{110, B}, {111, C}}, {{"(+)", C}}, {}, 1),
        linea("6. Notas de Débito emitidas", {{512, B}, {513, C}}, {{"(+)", C}}, {}, 1),
        linea("7. Notas de Crédito emitidas", {{509, B}, {510, C}}, {{"(-)", C}}, {}, 1),
        linea("8. Facturas de Compra recibidas con retención parcial", {{516, B}, {517, C}}, {{"(+)", C}}, {}, 1),
        linea("9. Liquidación de Factura", {{500, B}, {501, C}}, {{"(+)", C}}, {}, 1),
        linea("10. Adic. Déb. Fiscal del mes, orig. en devol. exc. registradas en otros períodos por Art. 27 bis", {{154, C}}, {{"(+)", C}}, {}, 1),
        linea("11. Restitución Adic. por prop. de operaciones exentas y/o no grav. concepto Art.27 bis, inc 2o.", {{518, C}}, {{"(+)", C}}, {}, 1),
        linea("12. TOTAL DEBITOS", {{538, C}}, {{"(=)", C}}, {}, 4),
        titulo("IMPUESTO AL VALOR AGREGADO D.L.825/74 (CREDITOS Y COMPRAS)", 4),
        linea("13. IVA por documentos electrónicos recibidos", {{511, B}, {514, C}}, {}, {}, 1),
        linea("14. Internas afectas", {{564, B}, {521, C}}, {}, {}, 1),
        linea("15. Importaciones", {{566, B}, {560, C}}, {}, {}, 1),
        linea("16. Internas exentas, o no gravadas", {{584, B}, {562, C}}, {}, {}, 1),
        linea("17. Facturas recibidas del giro y Facturas de compras emitidas", {{519, B}, {520, C}}, {{"(+)", C}}, {}, 1),
        linea("18. Facturas activo fijo", {{524, B}, {525, C}}, {{"(+)", C}}, {}, 1),
        linea("19. Notas de Crédito recibidas", {{527, B}, {528, C}}, {{"(-)", C}}, {}, 1),
        linea("20. Notas de Débito recibidas", {{531, B}, {532, C}}, {{"(+)", C}}, {}, 1),
        linea("21. Formulario de pago de importaciones del giro", {{534, B}, {535, C}}, {{"(+)", C}}, {}, 1),
        linea("22. Formulario de pago de importaciones de activo fijo", {{536, B}, {553, C}}, {{"(+)", C}}, {}, 1),
        linea("23. Remanente Crédito Fiscal mes anterior", {{504, C}}, {{"(+)", C}}, {}, 1),
        linea("24. Devolución Solicitud Art. 36 (Exportadores)", {{593, C}}, {{"(-)", C}}, {}, 1),
        linea("25. Devolución Solicitud Art. 27 bis (Activo fijo)", {{594, C}}, {{"(-)", C}}, {}, 1),
        linea("26. Certificados Imputación Art. 27 bis (Activo fijo)", {{592, C}}, {{"(-)", C}}, {}, 1),
        linea("27. Devolución Solicitud Art. 3o. (Cambio de Sujeto)", {{539, C}}, {{"(-)", C}}, {}, 1),
        linea("28. Monto Reint. por Dev. indebida de Crédito Fiscal D.S. 348 (Exportadores)", {{164, C}}, {{"(+)", C}}, {}, 1),
        linea("29. Recuperación de Impuesto Específico al Petróleo Diesel", {{127, C}}, {{"(+)", C}}, {}, 1),
        linea("30. Recuperación de Impto. Esp. al Petróleo soportado por Transportistas de Carga", {{544, C}}, {{"(+)", C}}, {}, 1),
        linea("31. Crédito del Art. 11 Ley 18.211 (correspondiente a Zona Franca de Extensión)", {{523, C}}, {{"(+)", C}}, {}, 1),
        linea("32. TOTAL CREDITOS", {{537, C}}, {{"(=)", C}}, {}, 4),
        titulo("IMPUESTO A LA RENTA D.L. 824/74", 4),
        linea("33. Rem. Créd. fis. período sgte.", {{77, A}, {89, C}}, {{"(+)", C}}, {{"IVA determinado", 11.6f}}, 4),
        linea("34. Ret. Impto. 1a. Cat. por rentas de capitales mobiliarios Art. 20 No. 2", {{50, C}}, {{"(+)", C}}, {}, 1),
        linea("35. Retención Impuesto Unico a los Trabajadores", {{48, C}}, {{"(+)", C}}, {}, 1),
        linea("36. Retención Impto. con tasa 10% sobre las rentas del Art. 42 No. 2", {{151, C}}, {{"(+)", C}}, {}, 1),
        linea("37. Retención Impto. con tasa 10% o 20% sobre las rentas del Art. 48", {{153, C}}, {{"(+)", C}}, {}, 1),
        linea("38. Retención a Suplementeros, según Art. 74 No. 5 (tasa 0.5%) LIR", {{54, C}}, {{"(+)", C}}, {}, 1),
        linea("39. Retención por compra de productos mineros, según Art. 74 No. 6 LIR", {{56, C}}, {{"(+)", C}}, {}, 1),
        linea("40. Retención sobre cantidades pag. en cumplimiento de Seguros Dotales del Art.17 No.3 (tasa 15%)", {{588, C}}, {{"(+)", C}}, {}, 1),
        linea("41. Retención sobre retiros de Ahorro Previsional Voluntario del Art.42 bis LIR (tasa 15%)", {{589, C}}, {{"(+)", C}}, {}, 1),
        linea("42. 1a. Cat. Art.84", {{30, Q}, {563, R}, {115, S}, {68, T}, {62, C}}, {{"(+)", C}}, {}, 1),
        linea("43. Mineros, Art.84", {{565, Q}, {120, R}, {542, S}, {122, T}, {123, C}}, {{"(+)", C}}, {}, 1),
        linea("44. 2a. Categoría Art. 84, b) (tasa 10%)", {{152, C}}, {{"(+)", C}}, {}, 1),
        linea("45. Taller artesanal Art. 84, c) (tasa de 1.5% o 3%)", {{70, C}}, {{"(+)", C}}, {}, 1),
        linea("46. Transportitas acogidos a Renta Presunta, Art. 84, e) y f) (tasa de 0.3%)", {{66, C}}, {{"(+)", C}}, {}, 5),
        linea("47. SUB TOTAL IMPUESTO DETERMINADO ANVERSO (Suma lín. 33 a 66, columna Impto y/o PPM determinado)", {{595, C}}, {{"(=)", C}}, {}, 9),
        bloqueNombre(9),
        linea("93. TOTAL A PAGAR DENTRO DEL PLAZO LEGAL", {{91, C}}, {{"(=)", C}}, {}, 1),
        linea("94. Más IPC", {{92, C}}, {{"(+)", C}}, {}, 1),
        linea("95. Más Intereses y multas", {{93, C}}, {{"(+)", C}}, {}, 1),
        linea("96. TOTAL A PAGAR CON RECARGO", {{94, C}}, {{"(=)", C}}, {}, 1),
    };
    // The name block is a row among the others, so its place between the subtotal and the totals
    // to pay is decided by this list and not by imprimeFrente.
    return filas;
}

// The rows of the back, from the simplified VAT section to the heading of the identification
// block. That heading must stay last, because imprimeReverso prints the block directly after the
// list.
const std::vector<Fila>& filasReverso2006()
{
    // Many amounts here stand in column A or B and have their sign there too, as partial figures;
    // those in column C are the ones that line up with the tax column of the front.
    static const std::vector<Fila> filas = {
        titulo("SISTEMA DE TRIBUTACION SIMPLIFICA DEL IVA ART. 29 D.L. 825/74", 2),
        linea("50. Ventas del período", {{529, B}}, {}, {}, 1),
        linea("51. Crédito del período", {{530, B}}, {}, {}, 1),
        linea("52. IVA determinado por concepto de Tributación Simplificada", {{409, C}}, {{"(+)", C}}, {}, 2),
        titulo("IMPUESTO ADICIONAL ART. 37 D.L. 825/74", 2),
        linea("53. Letras e), h), i), l) (tasa 15%)", {{522, C}}, {{"(+)", C}}, {}, 1),
        linea("54. Letra j) (tasa 50%)", {{526, C}}, {{"(+)", C}}, {}, 1),
        linea("55. Débito Impto. Adic. Vtas. Art. 37 letras a), b), c) y Art. 40", {{113, B}}, {{"(+)", B}}, {}, 1),
        linea("56. Crédito de Impto. Adic. Art. 37 letras a), b) y c) D.L. 825/74", {{28, B}}, {{"(-)", B}}, {}, 1),
        linea("57. Monto reintegrado por devolución indebida de créd. por exp.", {{548, B}}, {{"(-)", B}}, {}, 1),
        linea("58. Remanente crédito Art. 37 mes anterior", {{540, B}}, {{"(-)", B}}, {}, 1),
        linea("59. Devolución Solicitud Art. 36 Impto. Adic. Art. 37", {{541, B}}, {{"(+)", B}}, {}, 4),
        linea("60. Rem. Créd. Impto. Art 37", {{549, A}, {550, C}}, {{"(+)", C}}, {{"Impto. Adic. Art. 37 y 40", 11.6f}}, 4),
        titulo("IMPUESTO ADICIONAL ART.42 D.L.825/74", 2),
        linea("61. Pisco, Licores, Whisky y Aguardiente", {{577, B}}, {{"(+)", B}}, {}, 1),
        linea("62. Vinos, Champaña y Chichas", {{32, B}}, {{"(+)", B}}, {}, 1),
        linea("63. Cervezas", {{150, B}}, {{"(+)", B}}, {}, 1),
        linea("64. Bebidas analcohólicas", {{146, B}}, {{"(+)", B}}, {}, 1),
        linea("65. Notas de Débito emitidas", {{545, B}}, {{"(+)", B}}, {}, 1),
        linea("66. Notas de Crédito emitidas", {{546, B}}, {{"(-)", B}}, {}, 1),
        linea("67. Notas de Crédito emitidas por Vales", {{710, B}}, {{"(-)", B}}, {}, 1),
        linea("68. Total Débitos Art. 42 DL 825/74", {{602, B}}, {{"(=)", B}}, {}, 1),
        linea("69. Pis., Lic., Whis. y Aguardiente", {{575, A}, {576, B}}, {{"(+)", B}}, {}, 1),
        linea("70. Vinos, Champaña, Chichas", {{574, A}, {33, B}}, {{"(+)", B}}, {}, 1),
        linea("71. Cervezas", {{580, A}, {149, B}}, {{"(+)", B}}, {}, 1),
        linea("72. Bebida Analcohólicas", {{582, A}, {85, B}}, {{"(+)", B}}, {}, 1),
        linea("73. Notas de Débito recibidas", {{551, B}}, {{"(+)", B}}, {}, 1),
        linea("74. Notas de Crédito recibidas", {{559, B}}, {{"(-)", B}}, {}, 1),
        linea("75. Remanente crédito Art. 42 mes anterior", {{508, B}}, {{"(+)", B}}, {}, 1),
        linea("76. Devolución Art. 36 DL 825/74 relativas impuesto Art. 42", {{533, B}}, {{"(-)", B}}, {}, 1),
        linea("77. Monto reintegro dev. indebidas de créd. por exportaciones", {{552, B}}, {{"(+)", B}}, {}, 1),
        linea("78. Total Créditos Art. 44 D.L. 825/74", {{603, B}}, {{"(=)", B}}, {}, 4),
        linea("79. Rem. Créd. Impto. Adic. Art. 42", {{507, A}, {506, C}}, {{"(+)", C}}, {{"Impto. Adic. Art. 42", 11.6f}}, 4),
        titulo("ANTICIPO CAMBIO DE SUJETO (CONTRIBUYENTES RETENIDOS)", 2),
        linea("80. IVA anticipado del período", {{556, A}}, {{"(+)", A}}, {}, 1),
        linea("81. Remanente del mes anterior", {{557, A}}, {{"(+)", A}}, {}, 1),
        linea("82. Devolución del mes anterior", {{558, A}}, {{"(-)", A}}, {}, 1),
        linea("83. Total de Anticipo", {{543, A}}, {{"(=)", A}}, {}, 4),
        linea("84. Rem. Anticipo Cambio Sujeto", {{573, A}, {598, C}}, {{"(-)", C}}, {{"Anticipo a imputar", 11.6f}}, 4),
        titulo("CAMBIO DE SUJETO (AGENTE RETENEDOR)", 2),
        linea("85. IVA tot. retenido a terceros", {{39, A}}, {{"(+)", A}}, {}, 1),
        linea("86. IVA parcial ret. a terceros", {{554, A}}, {{"(+)", A}}, {}, 1),
        linea("87. Ret. de margen de comercialización", {{597, A}}, {{"(+)", A}}, {}, 1),
        linea("88. Ret. Ant. Cambio Sujeto", {{555, A}, {596, C}}, {{"(+)", A}, {"(+)", C}}, {{"Ret. Cambio Sujeto", 11.6f}}, 3),
        titulo("ESPECIALES", 2),
        linea("89. Cot. Adicional", {{704, S1}, {705, S2}, {706, C}}, {{"(-)", C}}, {{"Rem mes ant.", 8.0f}, {"Tot. Cot. mes", 13.4f}}, 1),
        linea("90. Cot. Adicional", {{160, S1}, {161, S2}, {570, C}}, {{"(-)", C}}, {{"Rem mes ant.", 8.0f}, {"Tot. Cot. mes", 13.4f}}, 1),
        linea("91. Créd Emp. Const.", {{126, S1}, {128, S2}, {571, C}}, {{"(-)", C}}, {{"Rem mes ant.", 8.0f}, {"Tot. Créd. mes", 13.4f}}, 1),
        linea("92. Rec. Pea. Transp.", {{572, S1}, {568, S2}, {590, C}}, {{"(-)", C}}, {{"Rem mes ant.", 8.0f}, {"Tot. Créd. mes", 13.4f}}, 4),
        linea("93. TOTAL DETERMINADO", {{547, C}}, {{"(=)", C}}, {}, 4),
        linea("94. Rem. período sgte. Ley 20.017/05", {{707, A}}, {}, {}, 1),
        linea("95. Rem. Cot. Adic. Ley 18.566/86", {{73, A}}, {}, {}, 1),
        linea("96. Rem. Créd. Emp. Constructoras", {{130, A}}, {}, {}, 1),
        linea("97. Rem. Recup. Peaj. Transp.", {{591, A}}, {}, {}, 10),
        titulo("REGISTRE SI CAMBIA ALGUNOS DE LOS SIGUIENTES ANTECEDENTES", 2),
    };
    // The list holds titles and lines only. imprimeReverso treats whatever is not a title as a
    // line, so a name-block row added here would come out as an empty line.
    return filas;
}

// The same sections as filasReverso2006 without three rows: code 710, codes 704 to 706, and code
// 707. The rows the two lists share keep the same spacing, so this page comes out a little
// shorter.
const std::vector<Fila>& filasReverso2005()
{
    // The rows with S1 and S2 put a label before the second pair and another before the third:
    // S1's amount ends at 7.9 and the label starts at 8.0, S2's ends at 13.3 and the label starts
    // at 13.4.
    static const std::vector<Fila> filas = {
        titulo("SISTEMA DE TRIBUTACION SIMPLIFICA DEL IVA ART. 29 D.L. 825/74", 2),
        linea("48. Ventas del período", {{529, B}}, {}, {}, 1),
        linea("49. Crédito del período", {{530, B}}, {}, {}, 1),
        linea("50. IVA determinado por concepto de Tributación Simplificada", {{409, C}}, {{"(+)", C}}, {}, 2),
        titulo("IMPUESTO ADICIONAL ART. 37 D.L. 825/74", 2),
        linea("51. Letras e), h), i), l) (tasa 15%)", {{522, C}}, {{"(+)", C}}, {}, 1),
        linea("52. Letra j) (tasa 50%)", {{526, C}}, {{"(+)", C}}, {}, 1),
        linea("53. Débito Impto. Adic. Vtas. Art. 37 letras a), b), c) y Art. 40", {{113, B}}, {{"(+)", B}}, {}, 1),
        linea("54. Crédito de Impto. Adic. Art. 37 letras a), b) y c) D.L. 825/74", {{28, B}}, {{"(-)", B}}, {}, 1),
        linea("55. Monto reintegrado por devolución indebida de créd. por exp.", {{548, B}}, {{"(-)", B}}, {}, 1),
        linea("56. Remanente crédito Art. 37 mes anterior", {{540, B}}, {{"(-)", B}}, {}, 1),
        linea("57. Devolución Solicitud Art. 36 Impto. Adic. Art. 37", {{541, B}}, {{"(+)", B}}, {}, 4),
        linea("58. Rem. Créd. Impto. Art 37", {{549, A}, {550, C}}, {{"(+)", C}}, {{"Impto. Adic. Art. 37 y 40", 11.6f}}, 4),
        titulo("IMPUESTO ADICIONAL ART.42 D.L.825/74", 2),
        linea("59. Pisco, Licores, Whisky y Aguardiente", {{577, B}}, {{"(+)", B}}, {}, 1),
        linea("60. Vinos, Champaña y Chichas", {{32, B}}, {{"(+)", B}}, {}, 1),
        linea("61. Cervezas", {{150, B}}, {{"(+)", B}}, {}, 1),
        linea("62. Bebidas analcohólicas", {{146, B}}, {{"(+)", B}}, {}, 1),
        linea("63. Notas de Débito emitidas", {{545, B}}, {{"(+)", B}}, {}, 1),
        linea("64. Notas de Crédito emitidas", {{546, B}}, {{"(-)", B}}, {}, 1),
        linea("65. Total Débitos Art. 42 DL 825/74", {{602, B}}, {{"(=)", B}}, {}, 1),
        linea("66. Pis., Lic., Whis. y Aguardiente", {{575, A}, {576, B}}, {{"(+)", B}}, {}, 1),
        linea("67. Vinos, Champaña, Chichas", {{574, A}, {33, B}}, {{"(+)", B}}, {}, 1),
        linea("68. Cervezas", {{580, A}, {149, B}}, {{"(+)", B}}, {}, 1),
        linea("69. Bebida Analcohólicas", {{582, A}, {85, B}}, {{"(+)", B}}, {}, 1),
        linea("70. Notas de Débito recibidas", {{551, B}}, {{"(+)", B}}, {}, 1),
        linea("71. Notas de Crédito recibidas", {{559, B}}, {{"(-)", B}}, {}, 1),
        linea("72. Remanente crédito Art. 42 mes anterior", {{508, B}}, {{"(+)", B}}, {}, 1),
        linea("73. Devolución Art. 36 DL 825/74 relativas impuesto Art. 42", {{533, B}}, {{"(-)", B}}, {}, 1),
        linea("74. Monto reintegro dev. indebidas de créd. por exportaciones", {{552, B}}, {{"(+)", B}}, {}, 1),
        linea("75. Total Créditos Art. 44 D.L. 825/74", {{603, B}}, {{"(=)", B}}, {}, 4),
        linea("76. Rem. Créd. Impto. Adic. Art. 42", {{507, A}, {506, C}}, {{"(+)", C}}, {{"Impto. Adic. Art. 42", 11.6f}}, 4),
        titulo("ANTICIPO CAMBIO DE SUJETO (CONTRIBUYENTES RETENIDOS)", 2),
        linea("77. IVA anticipado del período", {{556, A}}, {{"(+)", A}}, {}, 1),
        linea("78. Remanente del mes anterior", {{557, A}}, {{"(+)", A}}, {}, 1),
        linea("79. Devolución del mes anterior", {{558, A}}, {{"(-)", A}}, {}, 1),
        linea("80. Total de Anticipo", {{543, A}}, {{"(=)", A}}, {}, 4),
        linea("81. Rem. Anticipo Cambio Sujeto", {{573, A}, {598, C}}, {{"(-)", C}}, {{"Anticipo a imputar", 11.6f}}, 4),
        titulo("CAMBIO DE SUJETO (AGENTE RETENEDOR)", 2),
        linea("82. IVA tot. retenido a terceros", {{39, A}}, {{"(+)", A}}, {}, 1),
        linea("83. IVA parcial ret. a terceros", {{554, A}}, {{"(+)", A}}, {}, 1),
        linea("84. Ret. de margen de comercialización", {{597, A}}, {{"(+)", A}}, {}, 1),
        linea("85. Ret. Ant. Cambio Sujeto", {{555, A}, {596, C}}, {{"(+)", A}, {"(+)", C}}, {{"Ret. Cambio Sujeto", 11.6f}}, 3),
        titulo("ESPECIALES", 2),
        linea("86. Cot. Adicional", {{160, S1}, {161, S2}, {570, C}}, {{"(-)", C}}, {{"Rem mes ant.", 8.0f}, {"Tot. Cot. mes", 13.4f}}, 1),
        linea("87. Créd Emp. Const.", {{126, S1}, {128, S2}, {571, C}}, {{"(-)", C}}, {{"Rem mes ant.", 8.0f}, {"Tot. Créd. mes", 13.4f}}, 1),
        linea("88. Rec. Pea. Transp.", {{572, S1}, {568, S2}, {590, C}}, {{"(-)", C}}, {{"Rem mes ant.", 8.0f}, {"Tot. Créd. mes", 13.4f}}, 4),
        linea("89. TOTAL DETERMINADO", {{547, C}}, {{"(=)", C}}, {}, 4),
        linea("90. Rem. Cot. Adic. Ley 18.566/86", {{73, A}}, {}, {}, 1),
        linea("91. Rem. Créd. Emp. Constructoras", {{130, A}}, {}, {}, 1),
        linea("92. Rem. Recup. Peaj. Transp.", {{591, A}}, {}, {}, 10),
        titulo("REGISTRE SI CAMBIA ALGUNOS DE LOS SIGUIENTES ANTECEDENTES", 2),
    };
    // As on the front, the reference is to a static table, so it may be held for as long as the
    // printing lasts.
    return filas;
}
// clang-format on

const QString kCourier = QStringLiteral("Courier New");

// The page's one font record, changed switch by switch and applied after each change.
class Pagina {
public:
    // Makes the page ready for its heading only: font size 8, a bottom reserve of 0.15 and the
    // cursor at the origin. Line height and the width of ")" are still 0 at this point, so
    // cuerpo() has to run before pasos(), casilla() or w() is used.
    Pagina()
    {
        // The reserve is state of the printing layer, not of this object. avanceLinea and pasos
        // overwrite it, and the page functions set it back to 0.15 before they return.
        FijaReservaInferior(0.15f);
        DefineFuente(fuente_, kCourier, 8, -1, -1);
        AplicaFuente(fuente_);
        MueveXY(0, 0);
    }
    // Switches from the heading size to the body size of 7 and takes the two measures that the
    // layout depends on.
    void cuerpo()
    {
        DefineFuente(fuente_, kCourier, 7);
        // The font must be applied before measuring, because the line height and text width below
        // are those of the font in force on the printer.
        AplicaFuente(fuente_);
        h_ = AltoLinea();
        // Width of ")" in centimetres, rounded to hundredths: a measured 0.148 becomes 0.15. The
        // columns whose factor is -1 are shifted by this value.
        w_ = float(std::round(double(TwipsACm(AnchoTextoImpresora(QStringLiteral(")")))) * 100) / 100);
    }
    // Sets both switches each time, so no caller has to undo what the one before left on. On is -1
    // and off is 0; the record has no effect on the printer until it is applied.
    void estilo(bool negrita, bool subrayado)
    {
        fuente_.Negrita = negrita ? -1 : 0;
        fuente_.Subrayado = subrayado ? -1 : 0;
        AplicaFuente(fuente_);
    }
    float w() const { return w_; }
    // Used as the box width for captions and labels as well as for full-width rules. A box as wide
    // as the page keeps a caption from being shrunk merely because a code box begins further
    // right.
    float ancho() const { return gPaginaImpresion.W; }

    // Each text in its box as on the official sheets: a wider one is shrunk, then cut.
    static void texto(const QString& t, float ancho, int16_t alineacion)
    {
        vt::f29out::imprimeEnCaja(t, ancho, alineacion);
    }
    // Ends the text line with no reserve, so that a rule drawn next lies close beneath the text.
    void avanceLinea()
    {
        FijaReservaInferior(0);
        NuevaLinea();
    }
    // Moves down in steps of 0.1 cm whatever the font. A skipped line takes its height plus the
    // reserve, so a reserve of 0.1 - h_ leaves just 0.1: with a line height of 0.28 the reserve is
    // -0.18, and 5 steps give 0.5 cm. The reserve stays in force after the call.
    void pasos(int16_t n)
    {
        FijaReservaInferior(0.1f - h_);
        SaltaLineas(n);
    }
    // The code number, bold and underlined, right-aligned in 0.5, then ")" in bold.
    void casilla(const QString& codigo, float anchoCodigo = 0.5f, int16_t alineacion = 2)
    {
        // Ends with bold on and underline off, and callers count on it: the amount and sign that
        // follow a code box come out in bold because nothing resets the style.
        estilo(true, true);
        texto(codigo, anchoCodigo, alineacion);
        estilo(true, false);
        // The extra 0.1 gives the bracket some room in its box, so that it is not shrunk for being
        // exactly as wide as its measure. The same 0.1 is part of the sum that brings B and C to
        // their amount boxes.
        texto(QStringLiteral(")"), w_ + 0.1f, 1);
    }

private:
    FontRecord fuente_;
    float h_ = 0, w_ = 0;
};

// Amount of a code as text ready to print. A code beyond the end of the list gives an empty
// string, so the row still shows its code but no figure: with 600 entries, code 703 prints blank.
// Only the upper bound is tested; the codes in the tables are all positive.
QString monto(int codigo) { return codigo < gValoresImpresionF29.size() ? gValoresImpresionF29[codigo] : QString(); }

// The rule is drawn after the line advance, so it lies under the heading, and it needs no
// PosicionaX because the new line starts at the left margin.
void imprimeTitulo(Pagina& p, const Fila& f)
{
    p.estilo(true, false);
    Pagina::texto(QString::fromUtf8(f.texto), p.ancho(), 1);
    p.avanceLinea();
    DibujaLinea(p.ancho(), 2);
    p.pasos(f.pasos);
}

// Prints in two passes. The first puts the caption, labels, codes, amounts and signs on one text
// line; the second, after the line advance, draws the rules under the amounts.
void imprimeLinea(Pagina& p, const Fila& f)
{
    p.estilo(false, false);
    // The caption box covers the whole page width, and the code boxes are then placed at fixed X
    // on the same line. A caption therefore has to be short enough to end before its first pair;
    // nothing here checks that.
    Pagina::texto(QString::fromUtf8(f.texto), p.ancho(), 1);
    // Shared by all pairs of the row, so each label is printed once at most.
    size_t rotulo = 0;
    for (const Par& par : f.pares) {
        const Columna& c = kColumnas[par.col];
        const float xCodigo = c.codigo + c.codigoPorW * p.w();
        // Prints the labels that lie left of this code box. For code 704 (S1, X 4.7) neither 8.0
        // nor 13.4 is due; before 705 (S2, X 10.3) the label at 8.0 is printed, and before 706 in
        // column C the one at 13.4. A label right of the last pair would not be printed.
        for (; rotulo < f.rotulos.size() && f.rotulos[rotulo].x < xCodigo; ++rotulo) {
            // Needed for each label, since the pair before it left bold on.
            p.estilo(false, false);
            PosicionaX(f.rotulos[rotulo].x);
            Pagina::texto(QString::fromUtf8(f.rotulos[rotulo].texto), p.ancho(), 1);
        }
        PosicionaX(xCodigo);
        p.casilla(QString::number(par.codigo));
        // Set explicitly instead of going on from the ")", because in A and the narrow columns the
        // code and bracket do not end exactly at the amount.
        PosicionaX(c.monto);
        Pagina::texto(monto(par.codigo), c.ancho, 2);
        // The sign is printed even when the amount is empty, so a blank draft still shows how each
        // line enters the total.
        for (const Signo& s : f.signos) {
            if (s.col != par.col)
                continue;
            const Columna& cs = kColumnas[s.col];
            PosicionaX(cs.signo + cs.signoPorW * p.w());
            Pagina::texto(QString::fromLatin1(s.texto), 0.5f, 3);
        }
    }
    p.avanceLinea();
    // Rules are drawn only under amounts that have text. A value of blanks counts as empty because
    // of trimmed(), while a printed "0" does get its rule.
    for (const Par& par : f.pares) {
        if (monto(par.codigo).trimmed().isEmpty())
            continue;
        const Columna& c = kColumnas[par.col];
        PosicionaX(c.regla);
        DibujaLinea(c.largoRegla, 2);
    }
    p.pasos(f.pasos);
}

// Heading and values of the name, then the address-change box (code 583).
void imprimeNombre(Pagina& p, const Fila& f, TablaImpresion& impresion)
{
    // These boxes follow one another from the left margin, each starting where the last one ended,
    // so only widths are given. The values below are placed by their own X.
    const struct {
        const char* codigo;
        const char* rotulo;
        float ancho;
    } kEncabezado[] = {
        {"01", "Razón Social o Apellido Paterno", 5.5f}, {"02", "Apellido Materno", 5.5f}, {"05", "Nombres", 5.0f}};
    for (const auto& e : kEncabezado) {
        p.estilo(true, true);
        const QString codigo = QString::fromLatin1(e.codigo);
        // Measured after the bold style is applied, so the box fits the code as it is printed.
        // casilla() is not used here because its code box has a fixed width.
        Pagina::texto(codigo, TwipsACm(AnchoTextoImpresora(codigo)) + 0.1f, 1);
        p.estilo(true, false);
        Pagina::texto(QStringLiteral(")"), p.w() + 0.1f, 1);
        p.estilo(false, false);
        Pagina::texto(QString::fromUtf8(e.rotulo), e.ancho, 3);
    }
    // Replaces the line advance: six steps put the values 0.6 cm below the line of the headings.
    p.pasos(6);
    p.estilo(true, false);
    const QString paterno = LeeVar(impresion, QStringLiteral("Paterno"));
    const QString materno = LeeVar(impresion, QStringLiteral("Materno"));
    const QString nombres = LeeVar(impresion, QStringLiteral("Nombres"));
    // Type 0 gets the three parts joined by blanks in a single box of 19.0; the other types get
    // one box per part. With the second and third part empty, the joined text is the first
    // followed by two blanks.
    if (gTipoRutContribuyente != 0) {
        PosicionaX(1.2f);
        Pagina::texto(paterno, 5.7f, 1);
        PosicionaX(8.0f);
        Pagina::texto(materno, 5.0f, 1);
        PosicionaX(13.6f);
        Pagina::texto(nombres, 7.0f, 1);
    } else {
        PosicionaX(1.2f);
        Pagina::texto(paterno + QLatin1Char(' ') + materno + QLatin1Char(' ') + nombres, 19.0f, 1);
    }
    // Also brings the cursor back to the left margin, where the next caption is printed without a
    // PosicionaX.
    p.pasos(7);

    p.estilo(false, false);
    Pagina::texto(QStringLiteral("Cambia datos de Domicilio"), 4.1f, 1);
    PosicionaX(5.0f);
    p.casilla(QStringLiteral("583"));
    // The mark and its rule appear only when the data changed. The line advance inside this branch
    // puts the rule beneath the mark, and it makes the block one text line taller than without the
    // mark.
    if (gModificaAntecedentes) {
        PosicionaX(5.5f);
        Pagina::texto(QStringLiteral("X"), 1.0f, 3);
        p.avanceLinea();
        PosicionaX(5.7f);
        DibujaLinea(0.8f, 2);
    }
    // One step in addition to those of the row: with bloqueNombre(5) the totals start 0.6 cm
    // further down, with bloqueNombre(9) 1.0 cm.
    p.pasos(1);
    p.pasos(f.pasos);
}

// Prints one front page from the given rows. The order matters: heading in the large font, then
// cuerpo(), then everything that uses the measured sizes.
void imprimeFrente(TablaImpresion& impresion, const std::vector<Fila>& filas)
{
    Pagina p;
    Pagina::texto(QStringLiteral("FORMULARIO 29 ANVERSO BORRADOR"), p.ancho(), 3);
    // Runs before cuerpo(), so these are lines of the heading font with the constructor's reserve,
    // not steps of 0.1 cm.
    SaltaLineas(3);
    p.cuerpo();
    // Caption, name of the value in impresion and width of the value box. The pairs run on from
    // left to right without fixed X, so a wider box moves those after it.
    const struct {
        const char* rotulo;
        const char* nombre;
        float ancho;
    } kCabecera[] = {{"Mes :", "Mes", 1.5f}, {"Año :", "Agno", 2.5f}, {"Rol Unico Tributario :", "Rut", 5.0f}};
    for (const auto& c : kCabecera) {
        p.estilo(false, false);
        const QString rotulo = QString::fromUtf8(c.rotulo);
        // The caption is measured in plain style, in which it is printed, and gets 0.2 of space
        // before its value.
        Pagina::texto(rotulo, TwipsACm(AnchoTextoImpresora(rotulo)) + 0.2f, 1);
        p.estilo(true, false);
        Pagina::texto(LeeVar(impresion, QString::fromLatin1(c.nombre)), c.ancho, 1);
    }
    SaltaLineas(3);
    for (const Fila& f : filas) {
        // There is no default case, so a compiler that warns about unhandled enum values will
        // point here when a new row type is added.
        switch (f.tipo) {
        case Fila::Titulo: imprimeTitulo(p, f); break;
        case Fila::Linea: imprimeLinea(p, f); break;
        case Fila::BloqueNombre: imprimeNombre(p, f, impresion); break;
        }
    }
    // Still under the reserve left by the last pasos(), so this moves 0.1 cm and not a full line.
    SaltaLineas(1);
    FijaReservaInferior(0.15f);
}

// The identification block of the back: three rows of captions, each with its values below
// when the data changed; the same height either way.
void imprimeIdentificacion(Pagina& p, TablaImpresion& impresion)
{
    // nombre is handed to LeeVar exactly as written, mixed capitals included, so it has to match
    // the name under which the value was stored.
    struct Dato {
        const char* codigo;
        // Where it is given, the caption box starts 0.5 further right, at the end of the code box:
        // 7.3 and 7.8. The value below starts at this same X.
        float xCodigo; // negative: the left margin
        const char* rotulo;
        float xRotulo, anchoRotulo;
        const char* nombre;
        // Chosen so that a value ends before the next column: 7.3 + 3.1 = 10.4, with the next code
        // at 10.5. A longer value is fitted into its box and does not run into its neighbour.
        float anchoValor;
    };
    static const std::vector<std::vector<Dato>> kFilas = {
        {{"06", -1, "Calle", 1.2f, 6.1f, "Calle", 6.4f},
         {"610", 7.3f, "No", 7.8f, 2.7f, "No", 3.1f},
         {"611", 10.5f, "Departamento", 11.0f, 4.0f, "Depto", 4.3f},
         {"612", 15.0f, "Villa o Población", 15.5f, 4.0f, "villa", 4.3f}},
        {{"08", -1, "Comuna", 1.2f, 3.0f, "Comuna", 3.3f},
         {"53", 4.2f, "Rg.", 4.7f, 0.8f, "Region", 1.2f},
         {"613", 5.6f, "Cód.", 6.1f, 1.2f, "Codigo", 1.5f},
         {"09", 7.3f, "Teléfono", 7.8f, 2.7f, "fono", 3.1f},
         {"601", 10.5f, "Fax", 11.0f, 4.0f, "fax", 4.3f},
         {"604", 15.0f, "Teléfono Celular", 15.5f, 4.0f, "movil", 4.3f}},
        {{"55", -1, "Correo Elec.", 1.2f, 3.0f, "Correo", 3.3f},
         {"44", 4.2f, "Dom. Postal", 4.7f, 2.5f, "DomicilioPostal", 2.7f},
         {"726", 7.3f, "Comuna Postal", 7.8f, 2.7f, "ComunaPostal", 3.1f},
         {"313", 10.5f, "Rut Contador", 11.0f, 4.0f, "RutContador", 4.3f},
         {"314", 15.0f, "Rut Representante Legal", 15.5f, 4.0f, "RutRepresentante", 4.3f}}};
    // Each row takes four steps from captions to values and four more to the next row, so captions
    // lie at 0, 0.8 and 1.6 cm and the last values at 2.0 cm.
    for (size_t i = 0; i < kFilas.size(); ++i) {
        for (const Dato& d : kFilas[i]) {
            if (d.xCodigo >= 0)
                PosicionaX(d.xCodigo);
            // At the left margin the code box is 0.4 wide instead of 0.5, and the codes are
            // aligned with mode 1 here, not right-aligned as in the numbered lines.
            p.casilla(QString::fromLatin1(d.codigo), d.xCodigo >= 0 ? 0.5f : 0.4f, 1);
            p.estilo(false, false);
            PosicionaX(d.xRotulo);
            Pagina::texto(QString::fromUtf8(d.rotulo), d.anchoRotulo, 3);
        }
        // Outside the test below, so the space for the values is left free when nothing changed.
        p.pasos(4);
        if (gModificaAntecedentes) {
            p.estilo(true, false);
            for (const Dato& d : kFilas[i]) {
                // The first value of a row has no X of its own and relies on the steps above
                // having returned the cursor to the left margin.
                if (d.xCodigo >= 0)
                    PosicionaX(d.xCodigo);
                Pagina::texto(LeeVar(impresion, QString::fromLatin1(d.nombre)), d.anchoValor, 1);
            }
        }
        // No steps after the last row, as nothing follows it on the page.
        if (i + 1 < kFilas.size())
            p.pasos(4);
    }
}

// Same sequence as imprimeFrente but without the month, year and RUT line; the rows start straight
// after the heading.
void imprimeReverso(TablaImpresion& impresion, const std::vector<Fila>& filas)
{
    Pagina p;
    Pagina::texto(QStringLiteral("FORMULARIO 29 REVERSO BORRADOR"), p.ancho(), 3);
    SaltaLineas(4);
    p.cuerpo();
    for (const Fila& f : filas) {
        if (f.tipo == Fila::Titulo)
            imprimeTitulo(p, f);
        else
            imprimeLinea(p, f);
    }
    imprimeIdentificacion(p, impresion);
    // Gives back the reserve the constructor had set, since the last pasos() left the small or
    // negative one in force.
    FijaReservaInferior(0.15f);
}

} // namespace

// The plain names print the 2006 tables and those ending in 2 the 2005 ones. The amounts, the
// taxpayer type and the changed-data flag are read from globals while printing, so they must be
// set before the call.
void ImprimeAnversoBorrador(TablaImpresion& impresion) { imprimeFrente(impresion, filasFrente2006()); }
void ImprimeAnversoBorrador2(TablaImpresion& impresion) { imprimeFrente(impresion, filasFrente2005()); }
// Starts at the origin again like the front, so the two sides have to go on separate pages.
void ImprimeReversoBorrador(TablaImpresion& impresion) { imprimeReverso(impresion, filasReverso2006()); }
void ImprimeReversoBorrador2(TablaImpresion& impresion) { imprimeReverso(impresion, filasReverso2005()); }
