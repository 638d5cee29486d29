/*
 * Turns a JSON report template into a printable report whose controls read the columns of a query.
 * Control starts in init, which loads the layout and walks its bands once, registering formulas as
 * columns of the SQLAgenteClient and storing each position in the control or band. Later
 * defineForma copies that layout and walks it again, replacing formulas by the result names,
 * constants or types the agent holds for those positions. generaForma runs this second walk,
 * prepares the pages from the data set and sends them to the output. The agent is kept as a
 * pointer, so it must outlive the calls that follow init.
 */
#include "reportes/motor/reporte_forma.h"

#include "foundation/client_data_set.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "reportes/agrega_sql.h"
#include "reportes/formatea_valor.h"
#include "reportes/motor/funciones_reporte.h"
#include "reportes/motor/reporte_listado.h"
#include "reportes/motor/salida_reporte.h"
#include "reportes/sql_agente_client.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace cardo {

namespace {

const QString kFormatoPlantilla = QStringLiteral("cardo-plantilla");
// Only a greater number is refused. A template without a version reads as 0 and is accepted.
constexpr int kVersionPlantilla = 1;

// Never returns, so callers can use it in a branch that has no value to give. The Error it throws
// ends the whole load, and init shows it as a dialog.
[[noreturn]] void plantillaInvalida(const QString &que)
{
    throw Error(QStringLiteral("La plantilla no es válida: ") + que);
}

// Family and size fall back to `defecto` one by one, but bold and italic do not: an object that
// omits them gives a plain font even when `defecto` is bold. Sizes are held between 1 and 200
// points, so 500 becomes 200.
QFont fuenteDe(const QJsonValue &v, const QFont &defecto)
{
    if (!v.isObject())
        return defecto;
    const QJsonObject o = v.toObject();
    QFont f(o.value(QStringLiteral("familia")).toString(defecto.family()));
    f.setPointSizeF(qBound(1.0, o.value(QStringLiteral("puntos")).toDouble(defecto.pointSizeF()), 200.0));
    f.setBold(o.value(QStringLiteral("negrita")).toBool());
    f.setItalic(o.value(QStringLiteral("cursiva")).toBool());
    return f;
}

// Reads [left, top, width, height]. A missing array or a wrong count refuses the template, while
// negative sizes become 0 and an entry that is not a number reads as 0. Left and top may be
// negative.
QRectF rectDe(const QJsonValue &v)
{
    const QJsonArray a = v.toArray();
    if (a.size() != 4)
        plantillaInvalida(QStringLiteral("un control no tiene su posición"));
    return {a[0].toDouble(), a[1].toDouble(), qMax(0.0, a[2].toDouble()), qMax(0.0, a[3].toDouble())};
}

// The names are matched with their exact case, and an unknown one refuses the whole template
// instead of dropping the band.
BandaReporte::Clase claseBanda(const QString &clase)
{
    static const QHash<QString, BandaReporte::Clase> clases = {
        {QStringLiteral("titulo"), BandaReporte::Clase::Titulo},
        {QStringLiteral("encabezadoPagina"), BandaReporte::Clase::EncabezadoPagina},
        {QStringLiteral("encabezadoColumnas"), BandaReporte::Clase::EncabezadoColumnas},
        {QStringLiteral("encabezadoGrupo"), BandaReporte::Clase::EncabezadoGrupo},
        {QStringLiteral("detalle"), BandaReporte::Clase::Detalle},
        {QStringLiteral("pieGrupo"), BandaReporte::Clase::PieGrupo},
        {QStringLiteral("resumen"), BandaReporte::Clase::Resumen},
        {QStringLiteral("piePagina"), BandaReporte::Clase::PiePagina},
    };
    const auto it = clases.constFind(clase);
    if (it == clases.constEnd())
        plantillaInvalida(QStringLiteral("banda desconocida \"") + clase + u'"');
    return *it;
}

// Builds a control as the template describes it, with no column yet: `columna` stays -1 until
// primeraPasada registers its formula.
ControlReporte controlDe(const QJsonObject &o, const QFont &fuenteBanda)
{
    static const QHash<QString, ControlReporte::Clase> clases = {
        {QStringLiteral("etiqueta"), ControlReporte::Clase::Etiqueta},
        {QStringLiteral("expresion"), ControlReporte::Clase::Expresion},
        {QStringLiteral("textoDatos"), ControlReporte::Clase::Campo},
        {QStringLiteral("memo"), ControlReporte::Clase::Memo},
        {QStringLiteral("imagen"), ControlReporte::Clase::Imagen},
        {QStringLiteral("imagenDatos"), ControlReporte::Clase::ImagenCampo},
        {QStringLiteral("linea"), ControlReporte::Clase::Linea},
        {QStringLiteral("rectangulo"), ControlReporte::Clase::Rectangulo},
        {QStringLiteral("grafica"), ControlReporte::Clase::Grafica},
    };
    const QString clase = o.value(QStringLiteral("clase")).toString();
    const auto it = clases.constFind(clase);
    if (it == clases.constEnd())
        plantillaInvalida(QStringLiteral("control desconocido \"") + clase + u'"');
    ControlReporte c;
    c.clase = *it;
    c.nombre = o.value(QStringLiteral("nombre")).toString();
    c.rect = rectDe(o.value(QStringLiteral("rect")));
    // All four keys feed the same member. If several are present the last in this list wins, so
    // "campo" overrides "texto".
    for (const char *clave : {"texto", "formula", "archivo", "campo"}) {
        if (o.contains(QString::fromLatin1(clave)))
            c.texto = o.value(QString::fromLatin1(clave)).toString();
    }
    c.mascara = o.value(QStringLiteral("mascara")).toString();
    const int tag = o.value(QStringLiteral("tag")).toInt();
    // The tag has two readings: quarter turns for pictures and value type for texts. Both are
    // stored here, and the control's class decides which one matters.
    c.giro = tag;
    // Types count from 1 in the template and from 0 in the enumeration: tag 3 gives TipoGlobal(2),
    // while 0 or 9 gives the automatic type.
    c.tipo = tag >= 1 && tag <= 8 ? TipoGlobal(tag - 1) : TipoGlobal::tgAutomatico;
    c.ancho = o.value(QStringLiteral("ancho")).toInt();
    const QString alinea = o.value(QStringLiteral("alineacion")).toString();
    // Any word other than "derecha" or "centro" aligns left. The vertical alignment is top in all
    // cases.
    c.alineacion = (alinea == u"derecha"  ? Qt::AlignRight
                    : alinea == u"centro" ? Qt::AlignHCenter
                                          : Qt::AlignLeft) |
                   Qt::AlignTop;
    // Records whether the template names a font, because the next step fills `fuente` in either
    // case, with the band's font as fallback.
    c.tieneFuente = o.contains(QStringLiteral("fuente"));
    c.fuente = fuenteDe(o.value(QStringLiteral("fuente")), fuenteBanda);
    c.multilinea = o.value(QStringLiteral("multilinea")).toBool();
    return c;
}

// Reads a band and, by recursion, its children. `grupo` is left at 0, which tells primeraPasada to
// number it and keeps it apart from the -1 that marks loose controls.
BandaReporte bandaDe(const QJsonObject &o, const QFont &fuenteReporte)
{
    BandaReporte b;
    b.clase = claseBanda(o.value(QStringLiteral("clase")).toString());
    b.alto = qMax(0.0, o.value(QStringLiteral("alto")).toDouble());
    // The only switch that defaults to true: a band that does not mention it prints.
    b.habilitada = o.value(QStringLiteral("habilitada")).toBool(true);
    b.condicion = o.value(QStringLiteral("condicion")).toString();
    b.expresionGrupo = o.value(QStringLiteral("expresionGrupo")).toString();
    b.saltoPagina = o.value(QStringLiteral("saltoPagina")).toBool();
    b.lineaSuperior = o.value(QStringLiteral("lineaSuperior")).toBool();
    b.fuente = fuenteDe(o.value(QStringLiteral("fuente")), fuenteReporte);
    for (const QJsonValue &c : o.value(QStringLiteral("controles")).toArray())
        b.controles.push_back(controlDe(c.toObject(), b.fuente));
    // Children inherit the report's font, not the one of their parent band.
    for (const QJsonValue &h : o.value(QStringLiteral("hijas")).toArray())
        b.hijas.push_back(bandaDe(h.toObject(), fuenteReporte));
    return b;
}

QString descripcionFueraDeBanda(const ControlReporte &c)
{
    switch (c.clase) {
    case ControlReporte::Clase::Expresion:
        return QStringLiteral("La Fórmula: ") + c.texto;
    case ControlReporte::Clase::Imagen:
    case ControlReporte::Clase::ImagenCampo:
        return QStringLiteral("La Imágen ") + c.texto;
    case ControlReporte::Clase::Memo:
        return QStringLiteral("Uno de los Memos");
    default:
        return QStringLiteral("Uno de los Textos");
    }
}

// Formulas that refer to other results of the report get no query column. The report engine
// evaluates them for each print, after segundaPasada has removed the "#".
bool contieneResult(const QString &formula)
{
    return formula.contains(QStringLiteral("#RESULT"), Qt::CaseInsensitive);
}

} // namespace

// Throws Error on anything that is not a usable template, so the caller gets either a complete
// definition or none. JSON whose root is not an object yields an empty object here and fails on
// the missing "formato".
DefinicionReporte leePlantilla(const QByteArray &bytes)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    const QJsonObject raiz = doc.object();
    if (error.error != QJsonParseError::NoError ||
        raiz.value(QStringLiteral("formato")).toString() != kFormatoPlantilla)
        throw Error(QStringLiteral("El archivo no es una plantilla de reporte de este sistema"));
    if (raiz.value(QStringLiteral("version")).toInt() > kVersionPlantilla)
        throw Error(QStringLiteral("La plantilla es de una versión más nueva del sistema"));
    DefinicionReporte def;
    def.titulo = raiz.value(QStringLiteral("titulo")).toString();
    const QJsonObject pagina = raiz.value(QStringLiteral("pagina")).toObject();
    def.pagina = QSizeF(pagina.value(QStringLiteral("ancho")).toDouble(612),
                        pagina.value(QStringLiteral("alto")).toDouble(792));
    // Each side must measure from 36 to 7200 points, that is, from half an inch to 100 inches.
    if (def.pagina.width() < 36 || def.pagina.height() < 36 || def.pagina.width() > 7200 ||
        def.pagina.height() > 7200)
        plantillaInvalida(QStringLiteral("el tamaño de página"));
    const QJsonArray m = raiz.value(QStringLiteral("margenes")).toArray();
    // With any other count of values the default margins of 36 points stay.
    if (m.size() == 4)
        def.margenes = QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());
    // Must be read before the bands, which take it as their fallback font.
    def.fuente = fuenteDe(raiz.value(QStringLiteral("fuente")), def.fuente);
    for (const QJsonValue &b : raiz.value(QStringLiteral("bandas")).toArray())
        def.bandas.push_back(bandaDe(b.toObject(), def.fuente));
    // Controls outside every band are kept aside in a disabled band of their own.
    const QJsonArray sueltos = raiz.value(QStringLiteral("controles")).toArray();
    if (!sueltos.isEmpty()) {
        BandaReporte fuera;
        fuera.clase = BandaReporte::Clase::PiePagina;
        fuera.habilitada = false;
        // Group -1 together with the disabled flag is the mark by which init finds this band,
        // reports its controls and removes it. Bands read from the template have group 0, so one
        // that is merely disabled is not mistaken for it.
        fuera.grupo = -1;
        for (const QJsonValue &c : sueltos)
            fuera.controles.push_back(controlDe(c.toObject(), def.fuente));
        def.bandas.push_back(std::move(fuera));
    }
    return def;
}

ReporteForma::ReporteForma(FuentePlantillas fuente)
    : m_fuente(std::move(fuente))
{}

// Returns false only when the template could not be loaded, after showing the reason. The counters
// and flags are reset first, so the same object can be initialised again for another report.
bool ReporteForma::init(SQLAgenteClient &agente, const DatosImpresion &datos, int countParametros,
                        bool &hayImagenes, const QString &dirPlantillas)
{
    m_datos = datos;
    m_agente = &agente;
    m_countParams = countParametros;
    m_dir = dirPlantillas;
    m_imagenes = 0;
    m_hayImagenes = m_empleadoAgregado = m_maestroAgregado = false;
    hayImagenes = false;
    EstadoFuncionesReporte::programa().imprimeGrid = false;
    registraFuncionesGlobales();

    const QString caption = QStringLiteral("Reporte");
    QString ruta = datos.archivo.trimmed();
    // A relative name is looked up in the templates folder; an absolute path is used as it stands.
    if (!ruta.isEmpty() && QFileInfo(ruta).isRelative() && !dirPlantillas.isEmpty())
        ruta = QDir(dirPlantillas).filePath(ruta);
    QByteArray bytes;
    try {
        // A file on disk wins over the server, which is asked only when no such file exists.
        if (!ruta.isEmpty() && QFileInfo(ruta).isFile()) {
            QFile f(ruta);
            // The size is checked before reading, so an oversized file is never brought into
            // memory.
            if (f.size() > FuentePlantillas::kMaxPlantilla || !f.open(QIODevice::ReadOnly))
                throw Error(QStringLiteral("No se pudo leer la plantilla"));
            bytes = f.readAll();
        } else if (m_fuente.delServidor && m_fuente.plantilla) {
            // The server receives the bare file name: "formas/nomina.json" is asked for as
            // "nomina.json".
            bytes = m_fuente.plantilla(QFileInfo(datos.archivo).fileName());
            if (bytes.size() > FuentePlantillas::kMaxPlantilla)
                throw Error(QStringLiteral("La plantilla es demasiado grande"));
        }
        // The default layout is for a template that was found nowhere. A file that exists but is
        // empty goes on to leePlantilla and is rejected there.
        if (bytes.isEmpty() && !QFileInfo(ruta).isFile()) {
            // No template: the default layout, whose functions are the engine's own.
            m_def = ReporteListado::layoutDefault({});
            // Leaves before the passes below, so the default layout registers no columns through
            // primeraPasada and `hayImagenes` stays false.
            return true;
        }
        m_def = leePlantilla(bytes);
    } catch (const Error &e) {
        dsDialogoError(caption,
                       QStringLiteral("Error al Cargar Plantilla ") + datos.archivo +
                           (e.message().isEmpty() ? QString() : QStringLiteral("\r\n") + e.message()));
        // Clears the layout, so that nothing of a previously loaded report survives a failed load.
        m_def = DefinicionReporte{};
        return false;
    }

    // Controls outside bands: one message each; the run goes on without them.
    for (auto it = m_def.bandas.begin(); it != m_def.bandas.end();) {
        if (it->grupo == -1 && !it->habilitada) {
            for (const ControlReporte &c : it->controles)
                dsDialogoError(
                    caption, descripcionFueraDeBanda(c) +
                                 QStringLiteral("\r\nNo está Dentro de una Banda.\r\nPor Favor de Revisar la "
                                                "Plantilla del Reporte"));
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns and
            // advances only in the other branch.
            it = m_def.bandas.erase(it);
        } else {
            ++it;
        }
    }
    // One counter serves all bands and their children, in template order, so the order of the
    // bands decides the group numbers.
    int grupos = 0;
    for (BandaReporte &b : m_def.bandas)
        primeraPasada(b, grupos);
    hayImagenes = m_hayImagenes;
    return true;
}

// Pictures from a file are loaded, turned and fitted at once. Pictures from data only register a
// column here, and their content comes with the rows.
void ReporteForma::agregaImagen(ControlReporte &c, int banda, bool deDatos, const QString &campo)
{
    if (!deDatos) {
        const QString archivo = c.texto.trimmed();
        const QString ruta =
            QFileInfo(archivo).isRelative() && !m_dir.isEmpty() ? QDir(m_dir).filePath(archivo) : archivo;
        QImage imagen;
        try {
            // Once the server supplies logos the disk is not tried, even if the server returns
            // nothing usable. Bytes above kMaxLogo are ignored and leave the image null.
            if (m_fuente.delServidor && m_fuente.logo) {
                const QByteArray bytes = m_fuente.logo(QFileInfo(archivo).fileName());
                if (bytes.size() <= FuentePlantillas::kMaxLogo)
                    imagen.loadFromData(bytes);
            } else if (QFileInfo(ruta).isFile() && QFileInfo(ruta).size() <= FuentePlantillas::kMaxLogo) {
                imagen.load(ruta);
            }
        } catch (const Error &) {
            imagen = QImage(); // a picture that cannot be had leaves the image empty
        }
        if (c.giro != 0) {
            if (imagen.isNull()) {
                c.giro = 0;
            } else {
                imagen = giraImagen(imagen, c.giro);
            }
        }
        c.imagen = imagen;
        // The turn passed is 0 because the image has already been turned and its size already
        // swapped. A 200x100 picture with one turn is now 100x200, and in a 100x100 box it takes
        // 50x100, centred. Without an image the box's own proportion is used, so the rectangle
        // does not change.
        c.rect = ajustaImagen(c.rect, imagen.isNull() ? c.rect.size() : QSizeF(imagen.size()), 0);
        return;
    }
    m_hayImagenes = true;
    // The number makes each alias unique. Employee and master pictures share the count:
    // IMAGEN_EMPLEADO_1 may be followed by IMAGEN_MAESTRO_2.
    ++m_imagenes;
    const bool maestro = campo.compare(QStringLiteral("@IMAGEN_MAESTRO"), Qt::CaseInsensitive) == 0;
    const QString alias = (maestro ? QStringLiteral("IMAGEN_MAESTRO_") : QStringLiteral("IMAGEN_EMPLEADO_")) +
                          QString::number(m_imagenes);
    c.columna = m_agente->agregaColumna(QStringLiteral("@0"), false, -1, TipoGlobal::tgMemo, 0, alias,
                                        TipoOperacionCampo::ocAutomatico, false, -1);
    // The column's formula is only "@0", so an employee picture's field name travels in the
    // column's constant value. A master picture carries none.
    if (SQLColumna *col = m_agente->getColumna(c.columna); col && !maestro)
        col->valorConstante = campo;
    // The key column of the employee or of the master is added once per report, however many
    // pictures need it. The two flags are cleared in init.
    if (maestro && !m_maestroAgregado) {
        m_agente->agregaColumna(QStringLiteral("MAESTRO.MA_CODIGO"), true, 37, TipoGlobal::tgTexto, 6,
                                QStringLiteral("MAESTRO_MA_CODIGO"), TipoOperacionCampo::ocAutomatico, false,
                                -1);
        m_maestroAgregado = true;
    } else if (!maestro && !m_empleadoAgregado) {
        m_agente->agregaColumna(QStringLiteral("COLABORA.CB_CODIGO"), true, 10, TipoGlobal::tgNumero, 10,
                                QStringLiteral("EMPLEADO_IMAGEN"), TipoOperacionCampo::ocAutomatico, false,
                                -1);
        m_empleadoAgregado = true;
    }
    // An odd number of quarter turns swaps the sides and keeps the top left corner: a box of
    // 100x50 becomes 50x100.
    if (c.giro == 1 || c.giro == 3)
        c.rect.setSize(c.rect.size().transposed());
    // From here the control reads the row by alias instead of by the template's field name.
    // segundaPasada leaves these controls alone, so this is their final name.
    c.texto = alias;
    (void)banda;
}

// Registers with the agent whatever the band needs from the query and keeps the positions
// returned, where -1 means no column. It also numbers the groups and rewrites memo texts. It
// changes m_def itself, so it must run once per loaded template.
void ReporteForma::primeraPasada(BandaReporte &b, int &grupos)
{
    // Passed to the agent with the band's columns: -1 in the detail, the group column's position
    // in a group header, the group number in a group footer, and 0 elsewhere.
    int tag = 0;
    switch (b.clase) {
    case BandaReporte::Clase::Detalle:
        tag = -1;
        break;
    case BandaReporte::Clase::EncabezadoGrupo:
        ++grupos;
        if (b.grupo == 0)
            b.grupo = grupos;
        // A header with a blank expression still takes a group number, but has no key column.
        b.columnaGrupo = b.expresionGrupo.trimmed().isEmpty()
                             ? -1
                             : m_agente->agregaColumna(b.expresionGrupo, false, -1, TipoGlobal::tgAutomatico,
                                                       30, {}, TipoOperacionCampo::ocAutomatico, true, -1);
        tag = b.columnaGrupo;
        break;
    case BandaReporte::Clase::PieGrupo:
        // A footer takes the number of the last header met, so it has to come after its own header
        // and before the next one.
        if (b.grupo == 0)
            b.grupo = grupos;
        tag = b.grupo;
        break;
    default:
        break;
    }
    // Registers a formula and gives its position, or -1 when it is blank or refers to "#RESULT".
    // In formulas that start with "@" the parameters are replaced first, since the agent gets the
    // text as it is at that moment.
    const auto columna = [&](QString formula, TipoGlobal tipo, const QString &alias) {
        if (formula.trimmed().isEmpty() || contieneResult(formula))
            return -1;
        if (formula.startsWith(u'@'))
            formula = reemplazaParametrosSQL(formula, m_countParams, m_agente->parametros);
        return m_agente->agregaColumna(formula, false, -1, tipo, 255, alias, TipoOperacionCampo::ocAutomatico,
                                       false, tag);
    };
    if (!b.condicion.trimmed().isEmpty())
        b.columnaCondicion = columna(b.condicion, TipoGlobal::tgBooleano, {});
    for (ControlReporte &c : b.controles) {
        switch (c.clase) {
        case ControlReporte::Clase::Expresion:
            // The control's name becomes the column alias only if it contains "RESULT". This is
            // what lets other formulas refer to it: a control named RESULT1 gives a field RESULT1,
            // and "#RESULT1*2" is later evaluated as "RESULT1*2".
            c.columna =
                columna(c.texto, c.tipo, c.nombre.contains(QStringLiteral("RESULT")) ? c.nombre : QString());
            break;
        case ControlReporte::Clase::Imagen:
            agregaImagen(c, tag, false, {});
            break;
        case ControlReporte::Clase::ImagenCampo:
            agregaImagen(c, tag, true, c.texto);
            break;
        case ControlReporte::Clase::Memo: {
            QString texto = c.texto.trimmed();
            // A memo with this prefix is one single formula: the 7 characters of the prefix are
            // cut, every backslash is removed and "@" is put back in front. "@TEXTO:\SELECT X\" is
            // registered as "@SELECT X", and the control then prints as an ordinary field of memo
            // type.
            if (texto.startsWith(QStringLiteral("@TEXTO:"))) {
                c.clase = ControlReporte::Clase::Campo;
                c.tipo = TipoGlobal::tgMemo;
                c.columna = columna(u'@' + texto.mid(7).remove(u'\\'), TipoGlobal::tgMemo, {});
                break;
            }
            // Each formula between two backslashes becomes a column; a span without its closing
            // backslash runs to the end of its line.
            QStringList lineas;
            for (const QString &linea : c.texto.split(u'\n')) {
                QString salida;
                qsizetype i = 0;
                while (i < linea.size()) {
                    const qsizetype inicio = linea.indexOf(u'\\', i);
                    if (inicio < 0) {
                        salida += linea.mid(i);
                        break;
                    }
                    salida += linea.mid(i, inicio - i);
                    qsizetype fin = linea.indexOf(u'\\', inicio + 1);
                    // Taking the line's end as the closing backslash leaves `i` one past the end
                    // below, which finishes the loop.
                    if (fin < 0)
                        fin = linea.size();
                    const int pos =
                        columna(linea.mid(inicio + 1, fin - inicio - 1), TipoGlobal::tgAutomatico, {});
                    // A blank or "#RESULT" span still leaves a marker, "&&-1&&", which is why the
                    // pattern in segundaPasada admits a minus sign.
                    salida += QStringLiteral("&&") + QString::number(pos) + QStringLiteral("&&");
                    i = fin + 1;
                }
                lineas << salida;
            }
            c.texto = lineas.join(u'\n');
            break;
        }
        default:
            break;
        }
    }
    // Children continue the same group count, because `grupos` is passed by reference.
    for (BandaReporte &h : b.hijas)
        primeraPasada(h, grupos);
}

namespace {

// The field name under which a column is read from the rows: its alias if it has one, otherwise
// the name derived from its position.
QString nombreResultado(const SQLAgenteClient &agente, int pos)
{
    const SQLColumna *col = agente.getColumna(pos);
    return col && !col->alias.isEmpty() ? col->alias : nombreColumnaPos(pos);
}

// Translates the positions stored by primeraPasada into what the report engine understands: field
// names, literals and labels. It overwrites the formulas, so defineForma runs it on a copy.
void segundaPasada(BandaReporte &b, const SQLAgenteClient &agente)
{
    // The condition was registered without an alias, so it is read by its positional name. The
    // band prints in the rows where that column holds the text SI.
    if (b.columnaCondicion >= 0)
        b.condicion = nombreColumnaPos(b.columnaCondicion) + QStringLiteral("='SI'");
    if (b.clase == BandaReporte::Clase::EncabezadoGrupo && b.columnaGrupo >= 0) {
        const SQLColumna *col = agente.getColumna(b.columnaGrupo);
        // A constant key is written as a quoted literal with its inner quotes doubled, so D'A
        // becomes 'D''A' and stays one valid text in the expression.
        b.expresionGrupo = col && col->esConstante()
                               ? QStringLiteral("'") +
                                     QString(col->valorConstante).replace(u'\'', QStringLiteral("''")) + u'\''
                               : nombreColumnaPos(b.columnaGrupo);
    }
    static const QRegularExpression result(QStringLiteral("#RESULT"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (ControlReporte &c : b.controles) {
        if (c.clase == ControlReporte::Clase::Expresion || c.clase == ControlReporte::Clase::Campo) {
            // Without a column there is nothing to look up. An expression keeps its formula for
            // the engine and only loses the "#" of each "#RESULT", which then reads as a field
            // name.
            if (c.columna < 0) {
                if (c.clase == ControlReporte::Clase::Expresion)
                    c.texto.replace(result, QStringLiteral("RESULT"));
                continue;
            }
            const SQLColumna *col = agente.getColumna(c.columna);
            // The type the agent holds for the column takes precedence over the one given by the
            // template's tag.
            const TipoGlobal tipo = col ? col->tipoFormula : c.tipo;
            // A constant is formatted once here and becomes a fixed label. Its mask is cleared
            // because the text has already been through it.
            if (col && col->esConstante()) {
                c.clase = ControlReporte::Clase::Etiqueta;
                c.texto = formateaValorCampo(col->valorConstante, c.mascara, tipo, false);
                c.mascara.clear();
                continue;
            }
            if (c.mascara.isEmpty())
                c.mascara = getMascaraDefault(tipo);
            // The query already computes the formula, so the expression turns into a plain field
            // read by name.
            c.clase = ControlReporte::Clase::Campo;
            c.tipo = tipo;
            c.texto = nombreResultado(agente, c.columna);
        } else if (c.clase == ControlReporte::Clase::Memo) {
            static const QRegularExpression marca(QStringLiteral("&&(-?\\d+)&&"));
            QString texto;
            c.tiposMemo.clear();
            qsizetype i = 0;
            // Copies the text between markers and resolves each one. With column 2 the constant X
            // and column 3 a field F, "A &&2&& B &&3&&" becomes "A X B %%F%%".
            for (auto m = marca.globalMatch(c.texto); m.hasNext();) {
                const auto encontrado = m.next();
                texto += c.texto.mid(i, encontrado.capturedStart() - i);
                const int pos = encontrado.captured(1).toInt();
                const SQLColumna *col = agente.getColumna(pos);
                if (col && col->esConstante()) {
                    texto += formateaValorCampo(col->valorConstante, {}, col->tipoFormula, false);
                } else {
                    texto += QStringLiteral("%%") + nombreResultado(agente, pos) + QStringLiteral("%%");
                    // One type for each "%%field%%" written, in the same order. Constants add
                    // none, because they leave no field in the text; adding one would shift the
                    // types of the fields after it.
                    c.tiposMemo.push_back(col ? col->tipoFormula : TipoGlobal::tgAutomatico);
                }
                i = encontrado.capturedEnd();
            }
            // Adds what follows the last marker. With no markers `i` is still 0 and the text stays
            // whole.
            c.texto = texto + c.texto.mid(i);
        }
    }
    for (BandaReporte &h : b.hijas)
        segundaPasada(h, agente);
}

} // namespace

// Works on a copy, so m_def keeps its formulas and positions and the method can be called again,
// for example after the agent's columns have changed. Before init there is no agent, and the
// layout is returned with only its title set.
DefinicionReporte ReporteForma::defineForma(const QString &nombre) const
{
    DefinicionReporte def = m_def;
    def.titulo = nombre;
    if (m_agente) {
        for (BandaReporte &b : def.bandas)
            segundaPasada(b, *m_agente);
    }
    return def;
}

// An Error while the pages are prepared is shown and gives false, and nothing reaches the output.
// Otherwise the result is the output's own, directed by the print settings that init stored.
bool ReporteForma::generaForma(const QString &nombre, bool esPreview, ClientDataSet &dataSet)
{
    ReportePreparado reporte;
    try {
        reporte = preparaReporte(defineForma(nombre), dataSet);
    } catch (const Error &e) {
        dsDialogoError(QStringLiteral("Reporte"),
                       QStringLiteral("Error al Generar el Preview\r\n") + e.message());
        return false;
    }
    return aplicaSalidaReporte(std::move(reporte), m_datos, esPreview, nombre);
}

} // namespace cardo
