/*
 * Stores the demo's report templates and the logo they show as named rows of R_PLANTILLA. The
 * templates are JSON texts in UTF-8: three are constants, and three letters come from one shared
 * layout filled with a title, a heading and a paragraph. The logo is a bitmap built byte by byte
 * in memory. The templates refer to the logo by its row name, so "LOGO.BMP" has to stay the same
 * in both places.
 */
#include "appserver/reporteadordd/demo_plantillas.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"

#include <QByteArray>
#include <QVariant>

namespace cardo {

namespace {

const char *kDefault = R"json({"formato": "cardo-plantilla", "version": 1, "titulo": "Listado",
 "bandas": [
  {"clase": "titulo", "alto": 61, "controles": [
   {"clase": "imagen", "rect": [450, 3, 75, 37], "archivo": "LOGO.BMP"},
   {"clase": "expresion", "rect": [6, 4, 440, 17], "formula": "GLOBAL(1)", "fuente": {"familia": "Arial", "puntos": 12, "negrita": true}},
   {"clase": "expresion", "rect": [6, 22, 440, 23], "formula": "Reporte(6)", "multilinea": true, "fuente": {"familia": "Arial", "puntos": 10}}
  ]},
  {"clase": "encabezadoColumnas", "alto": 1, "lineaSuperior": true, "fuente": {"familia": "Arial", "puntos": 8}},
  {"clase": "detalle", "alto": 1, "fuente": {"familia": "Courier New", "puntos": 7}},
  {"clase": "piePagina", "alto": 14, "controles": [
   {"clase": "etiqueta", "rect": [0, 2, 60, 10], "texto": "Página"},
   {"clase": "expresion", "rect": [40, 2, 40, 10], "formula": "PAGENUMBER"}
  ]}
 ]})json";

// The raw literal keeps both backslashes, and JSON reads the pair as one: the memo's text ends up
// with \COLABORA.PRETTYNAME\, a field name between single backslashes.
const char *kConstancia =
    R"json({"formato": "cardo-plantilla", "version": 1, "titulo": "Constancia de empleo",
 "bandas": [
  {"clase": "titulo", "alto": 50, "controles": [
   {"clase": "imagen", "rect": [450, 0, 75, 37], "archivo": "LOGO.BMP"},
   {"clase": "expresion", "rect": [0, 4, 440, 17], "formula": "GLOBAL(1)", "fuente": {"familia": "Arial", "puntos": 12, "negrita": true}}
  ]},
  {"clase": "detalle", "alto": 200, "controles": [
   {"clase": "etiqueta", "rect": [0, 10, 540, 16], "texto": "CONSTANCIA DE EMPLEO", "alineacion": "centro", "fuente": {"familia": "Arial", "puntos": 12, "negrita": true}},
   {"clase": "memo", "rect": [0, 40, 420, 60], "multilinea": true, "fuente": {"familia": "Arial", "puntos": 10},
    "texto": "Por medio de la presente se hace constar que \\COLABORA.PRETTYNAME\\, número de empleado \\COLABORA.CB_CODIGO\\, labora en esta empresa desde el \\COLABORA.CB_FEC_ING\\."},
   {"clase": "imagenDatos", "rect": [440, 40, 90, 110], "campo": "FOTO"},
   {"clase": "linea", "rect": [160, 170, 220, 0]},
   {"clase": "etiqueta", "rect": [160, 174, 220, 12], "texto": "Recursos Humanos", "alineacion": "centro"}
  ]}
 ]})json";

// A certificate over the employees, its text the memo's: the company's name above it, the
// signature below it.
QByteArray cartaEmpleado(const char *titulo, const char *encabezado, const char *texto)
{
    // The three texts go into the JSON as they come, without escaping, so a caller passes them
    // already escaped: no bare quotes, and a backslash doubled. The three-argument arg() replaces
    // the markers in one pass, so a "%1" inside a text would stay as written.
    return QStringLiteral(
               R"json({"formato": "cardo-plantilla", "version": 1, "titulo": "%1",
 "bandas": [
  {"clase": "titulo", "alto": 50, "controles": [
   {"clase": "imagen", "rect": [450, 0, 75, 37], "archivo": "LOGO.BMP"},
   {"clase": "expresion", "rect": [0, 4, 440, 17], "formula": "GLOBAL(1)", "fuente": {"familia": "Arial", "puntos": 12, "negrita": true}}
  ]},
  {"clase": "detalle", "alto": 200, "controles": [
   {"clase": "etiqueta", "rect": [0, 10, 540, 16], "texto": "%2", "alineacion": "centro", "fuente": {"familia": "Arial", "puntos": 12, "negrita": true}},
   {"clase": "memo", "rect": [0, 40, 520, 80], "multilinea": true, "fuente": {"familia": "Arial", "puntos": 10},
    "texto": "%3"},
   {"clase": "linea", "rect": [160, 170, 220, 0]},
   {"clase": "etiqueta", "rect": [160, 174, 220, 12], "texto": "Recursos Humanos", "alineacion": "centro"}
  ]}
 ]})json")
        .arg(QString::fromUtf8(titulo), QString::fromUtf8(encabezado), QString::fromUtf8(texto))
        .toUtf8();
}

// The page less its margins gives the room for the label: 288 - 20 = 268 wide, the width of the
// rectangle, and 144 - 20 = 124 high, the height of the detail band. A change of page size or
// margins has to carry over to both.
const char *kEtiqueta = R"json({"formato": "cardo-plantilla", "version": 1, "titulo": "Etiquetas de gafete",
 "pagina": {"ancho": 288, "alto": 144}, "margenes": [10, 10, 10, 10],
 "bandas": [
  {"clase": "detalle", "alto": 124, "controles": [
   {"clase": "rectangulo", "rect": [0, 0, 268, 120]},
   {"clase": "expresion", "rect": [6, 6, 256, 16], "formula": "COLABORA.PRETTYNAME", "fuente": {"familia": "Arial", "puntos": 11, "negrita": true}},
   {"clase": "expresion", "rect": [6, 26, 120, 12], "formula": "COLABORA.CB_CODIGO", "tag": 3},
   {"clase": "imagenDatos", "rect": [180, 30, 80, 84], "campo": "FOTO"}
  ]}
 ]})json";

// A 96 x 48 logo, 24-bit BMP: two bands of the company's colours.
QByteArray logoBmp()
{
    // A BMP row takes a multiple of 4 bytes. Here 96 x 3 = 288 is one already, so no padding is
    // written; a width of 97 would give 291 and need one more byte per row.
    constexpr int w = 96, h = 48, fila = w * 3;
    QByteArray bytes;
    // Appends the n low bytes of v, lowest first, as the format asks: le(54, 4) gives 36 00 00 00
    // in hexadecimal.
    const auto le = [&bytes](quint32 v, int n) {
        for (int i = 0; i < n; ++i)
            bytes.append(char((v >> (8 * i)) & 0xFF));
    };
    bytes.append("BM");
    // The size of the whole file: 14 bytes of file header, 40 of image header and 288 x 48 = 13824
    // of pixels, 13878 in all.
    le(54 + fila * h, 4);
    le(0, 4);
    // Where the pixels start, right after the two headers, since a 24-bit image has no palette
    // here.
    le(54, 4);
    le(40, 4);
    le(w, 4);
    // A positive height means that the rows are stored from the bottom up, which the drawing loop
    // counts on.
    le(h, 4);
    // One colour plane, then 24 bits per pixel, both as 2-byte fields.
    le(1, 2);
    le(24, 2);
    // No compression, so the next field is the plain size of the pixels.
    le(0, 4);
    le(fila * h, 4);
    // 2835 pixels per metre in each direction, about 72 per inch.
    le(2835, 4);
    le(2835, 4);
    le(0, 4);
    le(0, 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Row 0 is the bottom one, so y from 24 on is the upper half: the blue band (red 00,
            // green 66, blue 99) lies over the green one (33, 99, 33). The grey border, two pixels
            // wide, wins over both.
            const bool arriba = y >= h / 2;
            const bool borde = x < 2 || x >= w - 2 || y < 2 || y >= h - 2;
            bytes.append(char(borde ? 0x40 : (arriba ? 0x99 : 0x33))); // blue
            bytes.append(char(borde ? 0x40 : (arriba ? 0x66 : 0x99))); // green
            bytes.append(char(borde ? 0x40 : (arriba ? 0x00 : 0x33))); // red
        }
    }
    return bytes;
}

} // namespace

void DemoPlantillas::llena(ServerStorage &storage, const QString &codigo)
{
    QSqlDatabase base = storage.empresa(codigo);
    // The letters' texts are ordinary literals, so four backslashes in the source are two in
    // memory, and JSON reads those as one. The raw templates above write two for the same result.
    const std::pair<const char *, QByteArray> filas[] = {
        {"DEFAULT.QR2", QByteArray(kDefault)},
        {"CONSTANCIA.QR2", QByteArray(kConstancia)},
        {"ETIQUETA.QR2", QByteArray(kEtiqueta)},
        {"INGRESOS.QR2",
         cartaEmpleado(
             "Carta de ingresos", "CARTA DE INGRESOS",
             "Por medio de la presente se hace constar que \\\\COLABORA.PRETTYNAME\\\\, con R.F.C. "
             "\\\\COLABORA.CB_RFC\\\\, labora en esta empresa desde el \\\\COLABORA.CB_FEC_ING\\\\ y "
             "percibe un salario diario de $ \\\\COLABORA.CB_SALARIO\\\\. Se extiende la presente "
             "para los trámites de crédito que al interesado convengan.")},
        {"ANTIGUEDAD.QR2",
         cartaEmpleado("Constancia de antigüedad", "CONSTANCIA DE ANTIGÜEDAD",
                       "Por medio de la presente se hace constar que \\\\COLABORA.PRETTYNAME\\\\, número de "
                       "empleado \\\\COLABORA.CB_CODIGO\\\\, presta sus servicios en esta empresa de manera "
                       "ininterrumpida desde el \\\\COLABORA.CB_FEC_ING\\\\.")},
        {"PERCEPCIONES.QR2",
         cartaEmpleado("Constancia de percepciones", "CONSTANCIA DE PERCEPCIONES",
                       "Se hace constar que \\\\COLABORA.PRETTYNAME\\\\, número de empleado "
                       "\\\\NOMINA.CB_CODIGO\\\\, percibió en el período \\\\NOMINA.PE_NUMERO\\\\ del año "
                       "\\\\NOMINA.PE_YEAR\\\\ percepciones por $ \\\\NOMINA.NO_PERCEPC\\\\, deducciones por "
                       "$ \\\\NOMINA.NO_DEDUCCI\\\\ y un neto de $ \\\\NOMINA.NO_NETO\\\\.")},
        {"LOGO.BMP", logoBmp()},
    };
    for (const auto &[nombre, datos] : filas) {
        // The data is bound as a byte array with its own length, so the zero bytes inside the
        // bitmap do not cut it short. No earlier row is looked for: the caller decides when the
        // templates are still to be written.
        sqlExec(base, QStringLiteral("INSERT INTO R_PLANTILLA (RP_NOMBRE, RP_DATOS) VALUES (?, ?)"),
                {QString::fromLatin1(nombre), datos});
    }
}

} // namespace cardo
