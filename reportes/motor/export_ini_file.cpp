/*
 * Keeps the export options of the output formats in an INI file, in the section that belongs to
 * the format, and works out which pages an export covers. ExportIniFile holds the current section:
 * setFormato picks it, and the lee and escribe methods work in it without naming it.
 * OpcionesExportacion::lee switches to a format's section and gathers its options, with defaults
 * and some limits applied. PaginasElegidas parses the text that chooses pages, and
 * paginasARenderizar turns it into page indexes.
 */
#include "reportes/motor/export_ini_file.h"

#include "foundation/cifrado.h"
#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "foundation/os_utils.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace cardo {

ExportIniFile::ExportIniFile()
    : ExportIniFile(rutaDefault())
{}

ExportIniFile::ExportIniFile(const QString &archivo)
    : IniFile(archivo)
{
    // Picks a section at once, so the readers and writers have one to work in before the first
    // call to setFormato.
    setFormato(TipoFormato::tfImpresora);
}

// The file sits in the same folder as the program's configuration file.
QString ExportIniFile::rutaDefault()
{
    return QFileInfo(rutaArchivoConfiguracion()).dir().filePath(QStringLiteral("3Formatos.INI"));
}

// The section name is the list's text at position int(formato), so the enumeration and the list
// must keep the same order; otherwise a format reads the options of another. It applies to every
// later read and write until the next call.
void ExportIniFile::setFormato(TipoFormato formato)
{
    m_formato = formato;
    m_seccion = obtieneElemento(ListasFijas::lfTipoFormato, int(formato));
}

QString ExportIniFile::leeTexto(const QString &ident, const QString &defecto) const
{
    return readString(m_seccion, ident, defecto);
}

void ExportIniFile::escribeTexto(const QString &ident, const QString &valor)
{
    writeString(m_seccion, ident, valor);
}

bool ExportIniFile::leeLogico(const QString &ident, bool defecto) const
{
    return readBool(m_seccion, ident, defecto);
}

void ExportIniFile::escribeLogico(const QString &ident, bool valor)
{
    writeBool(m_seccion, ident, valor);
}

int ExportIniFile::leeEntero(const QString &ident, int defecto) const
{
    return readInteger(m_seccion, ident, defecto);
}

void ExportIniFile::escribeEntero(const QString &ident, int valor)
{
    writeInteger(m_seccion, ident, valor);
}

// An empty stored value means no password and is not passed to descifraClave; escribeClave stores
// an empty password in the same way, so the two agree.
QString ExportIniFile::leeClave(const QString &ident) const
{
    const QString guardada = leeTexto(ident, QString());
    return guardada.isEmpty() ? QString() : descifraClave(guardada);
}

// What is stored is the output of cifraClave, so it has to be read with leeClave; leeTexto would
// return the encrypted text.
void ExportIniFile::escribeClave(const QString &ident, const QString &valor)
{
    escribeTexto(ident, valor.isEmpty() ? QString() : cifraClave(valor));
}

// Leaves ini in the section of formato, so later calls through it work there. A missing key takes
// the default given here, nothing is written back, and options of other formats keep their initial
// values.
OpcionesExportacion OpcionesExportacion::lee(ExportIniFile &ini, TipoFormato formato)
{
    ini.setFormato(formato);
    OpcionesExportacion o;
    o.paginas = ini.leeTexto(QStringLiteral("Pages To Render"), QString());
    o.renderTexto = ini.leeLogico(QStringLiteral("Render Text"), true);
    // Shapes are rendered by default in every format but tfXLS.
    o.renderFiguras = ini.leeLogico(QStringLiteral("Render Shapes"), formato != TipoFormato::tfXLS);
    o.renderImagenes = ini.leeLogico(QStringLiteral("Render Image"), true);
    switch (formato) {
    case TipoFormato::tfHTML:
    case TipoFormato::tfHTM: {
        o.ligasActivas = ini.leeLogico(QStringLiteral("Active Links"), true);
        o.lineasFinPagina = ini.leeLogico(QStringLiteral("Page End Lines"), true);
        o.archivoUnico = ini.leeLogico(QStringLiteral("Single File"), true);
        o.optimizaIE = ini.leeLogico(QStringLiteral("Optimize for IE"), true);
        NavegadorHtml &n = o.navegador;
        n.mostrar = ini.leeLogico(QStringLiteral("Show Navigator"), true);
        n.fondo = colorDeOpciones(ini.leeEntero(QStringLiteral("Color BackGround"), 16777215));
        // Colours are stored as integers with red in the lowest byte: this default, 16711680, is
        // 0xFF0000 and comes out of colorDeOpciones as pure blue.
        n.fondoEncima = colorDeOpciones(ini.leeEntero(QStringLiteral("Color BackGround Hover"), 16711680));
        n.textoEncima = colorDeOpciones(ini.leeEntero(QStringLiteral("Color ForeGround Hover"), 16777215));
        n.fuente = ini.leeTexto(QStringLiteral("Font Name"), QStringLiteral("Wingdings"));
        n.colorFuente = colorDeOpciones(ini.leeEntero(QStringLiteral("Font Color"), 8388608));
        n.tamanoFuente = ini.leeEntero(QStringLiteral("Font Size"), 14);
        n.negrita = ini.leeLogico(QStringLiteral("Font Bold"), false);
        n.cursiva = ini.leeLogico(QStringLiteral("Font Italic"), false);
        n.subrayado = ini.leeLogico(QStringLiteral("Font Underline"), false);
        n.tachado = ini.leeLogico(QStringLiteral("Font StrikeOut"), false);
        n.tipo = ini.leeEntero(QStringLiteral("Navigator Type"), 0);
        n.orientacion = ini.leeEntero(QStringLiteral("Navigator Orientation"), 0);
        // A position out of range goes to the nearest end: 12 becomes 8 and -3 becomes 0.
        n.posicion = qBound(0, ini.leeEntero(QStringLiteral("Navigator Position"), 0), 8);
        n.ligasTexto = ini.leeLogico(QStringLiteral("NavLinks - Use Text"), true);
        // The two arrays run in parallel. With i = 0 the keys are "NavLinks - First Text" and
        // "NavLinks - First Graphic".
        const char *ligas[] = {"First", "Prior", "Next", "Last"};
        const char16_t *textos[] = {u"\u00d9", u"\u00d7", u"\u00d8", u"\u00da"};
        for (int i = 0; i < 4; ++i) {
            const QString nombre = QStringLiteral("NavLinks - ") + QString::fromLatin1(ligas[i]);
            n.textos[i] = ini.leeTexto(nombre + QStringLiteral(" Text"), QString::fromUtf16(textos[i]));
            n.graficos[i] = ini.leeTexto(nombre + QStringLiteral(" Graphic"), QString());
        }
        break;
    }
    case TipoFormato::tfTXT:
        o.lineasFinPagina = ini.leeLogico(QStringLiteral("Page End Lines"), true);
        o.saltosPagina = ini.leeLogico(QStringLiteral("Insert Page Breaks"), true);
        o.archivoUnico = ini.leeLogico(QStringLiteral("Single File"), true);
        break;
    case TipoFormato::tfXLS:
    case TipoFormato::tfWB1:
    case TipoFormato::tfWK2:
    case TipoFormato::tfDIF:
    case TipoFormato::tfSLK:
        // A negative column spacing is raised to 0, but row spacing may be negative, and its
        // default is -1.
        o.espacioColumnas = qMax(0, ini.leeEntero(QStringLiteral("Column Spacing"), 0));
        o.espacioRenglones = ini.leeEntero(QStringLiteral("Row Spacing"), -1);
        o.escalaX = ini.leeEntero(QStringLiteral("Scale X"), 1);
        o.escalaY = ini.leeEntero(QStringLiteral("Scale Y"), 1);
        o.referencia = ini.leeEntero(QStringLiteral("Reference"), 0);
        o.formatoCeldas = ini.leeLogico(QStringLiteral("Auto Format Cells"), false);
        // The other spreadsheet formats share the options above and leave these three at their
        // initial values.
        if (formato == TipoFormato::tfXLS) {
            o.margenesPagina = ini.leeLogico(QStringLiteral("Page Margins"), false);
            o.lineasCuadricula = ini.leeLogico(QStringLiteral("Print Grid Lines"), false);
            o.paginasPorHoja = qMax(0, ini.leeEntero(QStringLiteral("Pages Per Worksheet"), 0));
        }
        break;
    case TipoFormato::tfRTF:
        o.ligasActivas = ini.leeLogico(QStringLiteral("Active Links"), true);
        o.graficosBinarios = ini.leeLogico(QStringLiteral("Graphic Data In Binary"), true);
        // The spelling of a key is part of the file format: with "Enconding" changed here, values
        // already saved under it would no longer be found.
        o.codificacionRtf = ini.leeEntero(QStringLiteral("Document Enconding Type"), 0);
        break;
    case TipoFormato::tfPDF: {
        o.compresion = ini.leeLogico(QStringLiteral("Compression Enabled"), true);
        o.nivelCompresion = ini.leeEntero(QStringLiteral("Compression Level"), 2);
        o.cifrado = ini.leeLogico(QStringLiteral("Encryption Enabled"), false);
        // The two blanks inside this key count as well, for the same reason.
        o.nivelCifrado = ini.leeEntero(QStringLiteral("Encryption  Level"), 0);
        o.claveDueno = ini.leeClave(QStringLiteral("Encryption Pass Owner"));
        o.claveUsuario = ini.leeClave(QStringLiteral("Encryption Pass User"));
        // Each permission has its own key in the file, and the loop joins them into one number.
        // With no key saved the result is 1 + 2 + 4 = 7: copy, modify and print.
        const struct
        {
            const char *clave;
            bool defecto;
            int bit;
        } permisos[] = {
            {"UserPermissionCopy", true, 1},
            {"UserPermissionModify", true, 2},
            {"UserPermissionPrint", true, 4},
            {"UserPermissionAnnotation", false, 8},
            {"UserPermissionFormFill", false, 16},
            {"UserPermissionAccessibility", false, 32},
            {"UserPermissionDocumentAssembly", false, 64},
            {"UserPermissionHighResolutionPrint", false, 128},
        };
        o.permisos = 0;
        for (const auto &p : permisos) {
            if (ini.leeLogico(QString::fromLatin1(p.clave), p.defecto))
                o.permisos |= p.bit;
        }
        o.disposicionPagina = ini.leeEntero(QStringLiteral("Page Layout"), 0);
        o.modoPagina = ini.leeEntero(QStringLiteral("Page Mode"), 0);
        o.ocultaMenu = ini.leeLogico(QStringLiteral("Hide Menu Bar"), false);
        o.ocultaBarra = ini.leeLogico(QStringLiteral("Hide Tool Bar"), false);
        o.ocultaVentana = ini.leeLogico(QStringLiteral("Hide Windows UI"), false);
        o.duracionTransicion = qMax(0, ini.leeEntero(QStringLiteral("Page Transition Duration"), 0));
        o.efectoTransicion = ini.leeEntero(QStringLiteral("Page Transition Effect"), 0);
        // An unknown effect turns the transition off and does not become the nearest one: 17 gives
        // 0, not 16. The upper limit matches the 16 rows of the table in documentoPdfTransicion.
        if (o.efectoTransicion < 0 || o.efectoTransicion > 16)
            o.efectoTransicion = 0;
        o.codificacionFuente = ini.leeEntero(QStringLiteral("Encoding Font"), 0);
        o.fuentesTrueType = ini.leeEntero(QStringLiteral("True Type Font"), 0);
        o.ligasActivas = ini.leeLogico(QStringLiteral("Active Links"), true);
        break;
    }
    // Formats with no case of their own get just the page text and the three render switches.
    default:
        break;
    }
    return o;
}

// Green is the second byte and blue the third, with higher bits ignored: 8388608 is 0x800000,
// which gives red 0, green 0 and blue 128.
QColor colorDeOpciones(int valor)
{
    return QColor(valor & 0xff, (valor >> 8) & 0xff, (valor >> 16) & 0xff);
}

// Turns "2, 5-7" into the ranges (2, 2) and (5, 7). Empty text selects every page and adds no
// range. The first part that is not valid throws Error, so an object that exists holds only
// checked ranges.
PaginasElegidas::PaginasElegidas(const QString &texto)
    : m_todas(texto.trimmed().isEmpty())
{
    for (const QString &parte : texto.split(u',', Qt::SkipEmptyParts)) {
        // A minus sign splits as well, so "-3" gives an empty first piece, which toInt rejects.
        const QStringList rango = parte.trimmed().split(u'-');
        bool ok1 = false, ok2 = false;
        const int desde = rango.value(0).trimmed().toInt(&ok1);
        const int hasta = rango.size() == 2 ? rango[1].trimmed().toInt(&ok2) : desde;
        // ok2 matters only when there is a second number. 0, 7-5 and 1-2-3 are all refused here.
        if (!ok1 || (rango.size() == 2 && !ok2) || rango.size() > 2 || desde < 1 || hasta < desde)
            throw Error(QStringLiteral("Las páginas a exportar no son válidas: ") + parte.trimmed());
        m_rangos.emplace_back(desde, hasta);
    }
}

// numero counts from 1, and both ends belong to a range. Ranges may overlap or come in any order,
// since one match is enough.
bool PaginasElegidas::incluye(int numero) const
{
    return m_todas || std::any_of(m_rangos.begin(), m_rangos.end(), [numero](const auto &r) {
               return numero >= r.first && numero <= r.second;
           });
}

// Going through the pages and not the ranges gives ascending order without duplicates and drops
// numbers past cuantas. "5-7,2" with 6 pages selects 2, 5 and 6, returned as 1, 4 and 5 because
// the result counts from 0. Text that is not valid throws Error from the constructor.
std::vector<int> paginasARenderizar(const QString &texto, int cuantas)
{
    const PaginasElegidas elegidas(texto);
    std::vector<int> paginas;
    for (int p = 1; p <= cuantas; ++p) {
        if (elegidas.incluye(p))
            paginas.push_back(p - 1);
    }
    return paginas;
}

} // namespace cardo
