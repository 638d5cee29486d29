/*
 * Describes five read-only IMSS screens as table entries and runs them all through one widget
 * class, so a screen differs from the next by its data and not by a subclass. The constructor
 * builds the upper panel from the entry's field groups. Connecting then attaches one data set to
 * that panel and another to the grid, and showing the window puts the grid columns in the listed
 * order. Add, delete and modify are refused with a message. The conciliation entry also picks one
 * of two field groups from a global setting and colours its differences whenever the panel's data
 * changes.
 */
#include "imss/widgets/imss_consultas.h"

#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "imss/dm_imss.h"
#include "imss/imss_numeros.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/data/vela_grid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace cardo {

namespace {

using namespace ImssNumeros;
using G = ConsultaImssInfo::Grupo;

const char *const kImssNoModificar = "No se puede modificar registros en esta ventana";

// Pairs of field name and column title. The order matters: showEvent lays the grid columns out in
// this sequence, and a field of the data set that is not listed here stays hidden.
const ConsultaImssInfo::Campos kImssColumnasMovMen = {
    {"LM_FECHA", "Fecha"},         {"LM_CLAVE", "Clave"},
    {"LM_DIAS", "Días"},           {"LM_LIC", "LIC"},
    {"LM_INCAPAC", "INC"},         {"LM_AUSENCI", "AUS"},
    {"LM_BASE", "Base"},           {"LM_EYM_FIJ", "EYM Fijo"},
    {"LM_EYM_EXC", "EYM Excede"},  {"LM_EYM_DIN", "EYM Dinero"},
    {"LM_EYM_ESP", "EYM Especie"}, {"LM_RIESGOS", "Riesgos"},
    {"LM_INV_VID", "Inv. y Vida"}, {"LM_GUARDER", "Guarderías"}};

const ConsultaImssInfo::Campos kImssColumnasMovBim = {
    {"LM_FECHA", "Fecha"},       {"LM_CLAVE", "Clave"},         {"LM_DIAS", "Días"},
    {"LM_LIC", "LIC"},           {"LM_INCAPAC", "INC"},         {"LM_AUSENCI", "AUS"},
    {"LM_BASE", "Base"},         {"LM_RETIRO", "Retiro"},       {"LM_CES_VEJ", "Cesantía y Vejez"},
    {"LM_INF_PAT", "INFONAVIT"}, {"LM_INF_AMO", "Amortización"}};

// Members an entry leaves out keep the defaults of the struct, so an entry without .empleado is a
// registration screen and one without .conciliacion never reaches the colouring code. Designated
// initializers must follow the declaration order of the members, which also applies to any member
// added later.
std::vector<ConsultaImssInfo> imssCreaConsultas()
{
    std::vector<ConsultaImssInfo> c;
    // The single group holds twelve fields, above the limit of six, so the constructor lays it out
    // in two columns. Its null title means no frame.
    c.push_back({.clase = "IMSSDatosMensual",
                 .caption = "IMSS : Datos Mensuales por Empleado",
                 .ayuda = kAyudaDatosMensual,
                 .derecho = kDerechoDatosMensual,
                 .empleado = true,
                 .dataSetPanel = "cdsIMSSDatosMen",
                 .dataSetGrid = "cdsMovMen",
                 .grupos = {G{nullptr,
                              {{"LE_EYM_FIJ", "EYM: Cuota Fija:"},
                               {"LE_EYM_EXC", "EYM: Excedente:"},
                               {"LE_EYM_DIN", "EYM: Dinero:"},
                               {"LE_EYM_ESP", "EYM: Especie:"},
                               {"LE_RIESGOS", "Riesgos de Trabajo:"},
                               {"LE_INV_VID", "Invalidez y Vida:"},
                               {"LE_GUARDER", "Guarderias:"},
                               {"LE_IMSS_OB", "IMSS Obrero:"},
                               {"LE_IMSS_PA", "IMSS Patronal:"},
                               {"LE_APO_VOL", "Aportación Voluntaria:"},
                               {"LE_TOT_IMS", "Total IMSS:"},
                               {"LE_DIAS_CO", "Días Cotizados:"}}}},
                 .columnas = kImssColumnasMovMen,
                 .noAgregar = "No Se Puede Agregar A Datos Mensuales IMSS",
                 .noBorrar = "No Se Puede Borrar En Datos Mensuales IMSS"});
    // The one entry with anchoMinimo, so showEvent applies minimum widths before the window
    // appears and a best fit once the columns are in place.
    c.push_back({.clase = "TIMSSDatosBimestral",
                 .caption = "IMSS: Datos Bimestrales por Empleado",
                 .ayuda = kAyudaDatosBimestral,
                 .derecho = kDerechoDatosBimestral,
                 .empleado = true,
                 .dataSetPanel = "cdsIMSSDatosBim",
                 .dataSetGrid = "cdsMovBim",
                 .grupos = {G{nullptr, {{"LE_DIAS_BM", "Días Cotizados:"}}},
                            G{" Cuenta Individual ",
                              {{"LE_RETIRO", "Retiro:"},
                               {"LE_CES_VEJ", "Cesantía y Vejez:"},
                               {"LE_TOT_RET", "Total RCV:"}}},
                            G{" Cuenta INFONAVIT ",
                              {{"LE_INF_PAT", "Patronal:"},
                               {"LE_INF_AMO", "Amortización:"},
                               {"LE_TOT_INF", "Total INFONAVIT:"}}}},
                 .columnas = kImssColumnasMovBim,
                 .noAgregar = "No Se Puede Agregar A Datos Bimestrales IMSS",
                 .noBorrar = "No Se Puede Borrar En Datos Bimestrales IMSS",
                 .anchoMinimo = true});
    // With empleado left false, the registration becomes the first active value and there is no
    // second one. The grid therefore needs the employee's number and name as columns, since its
    // rows belong to different employees.
    c.push_back({.clase = "IMSSHisMensual",
                 .caption = "IMSS: Historia Mensual por Empleado",
                 .ayuda = kAyudaHisMensual,
                 .derecho = kDerechoHisMensual,
                 .dataSetPanel = "cdsIMSSHisMen",
                 .dataSetGrid = "cdsMovHisMen",
                 .grupos = {G{nullptr,
                              {{"LS_NUM_TRA", "Asegurados:"},
                               {"LS_DIAS_CO", "Días Cotizados:"},
                               {"LS_TOT_IMS", "Total IMSS:"},
                               {"LS_TOT_MES", "Total Mensual:"}}}},
                 .columnas = {{"CB_CODIGO", "Número"},
                              {"PRETTYNAME", "Nombre"},
                              {"CB_SEGSOC", "NSS"},
                              {"LE_TOT_IMS", "Total IMSS"},
                              {"LE_DIAS_CO", "Días Cotizados"}},
                 .noAgregar = "No Se Puede Agregar Al Historial De Pagos IMSS",
                 .noBorrar = "No Se Puede Borrar En El Historial De Pagos IMSS"});
    c.push_back({.clase = "IMSSHisBimestral",
                 .caption = "IMSS: Historia Bimestral por Empleado",
                 .ayuda = kAyudaHisBimestral,
                 .derecho = kDerechoHisBimestral,
                 .dataSetPanel = "cdsIMSSHisBim",
                 .dataSetGrid = "cdsMovHisBim",
                 .grupos = {G{nullptr,
                              {{"LS_INF_NUM", "Acreditados:"},
                               {"LS_NUM_BIM", "Asegurados:"},
                               {"LS_DIAS_BM", "Días Cotizados:"},
                               {"LS_TOT_RET", "Total RCV:"},
                               {"LS_TOT_INF", "Total INFONAVIT:"}}}},
                 .columnas = {{"CB_CODIGO", "Número"},
                              {"PRETTYNAME", "Nombre"},
                              {"CB_SEGSOC", "NSS"},
                              {"LE_TOT_RET", "Total RCV"},
                              {"LE_TOT_INF", "Total INFONAVIT"},
                              {"LE_DIAS_BM", "Días Cotizados"}},
                 .noAgregar = "No Se Puede Agregar Al Historial De Pagos IMSS",
                 .noBorrar = "No Se Puede Borrar En El Historial De Pagos IMSS"});
    // The last two groups carry the same title and are alternatives: both are created, and the
    // constructor shows one according to the global setting. Their object names are what tells
    // them apart, so a renamed group must also be renamed in the constructor's comparison.
    c.push_back({.clase = "IMSSHisConciliacion",
                 .caption = "IMSS: Conciliación INFONAVIT por Empleado ",
                 .ayuda = kAyudaConciliacion,
                 .derecho = kDerechoConciliacion,
                 .empleado = true,
                 .dataSetPanel = "cdsHisConciliaInfo",
                 .dataSetGrid = "cdsHisTotalBim",
                 .grupos = {G{nullptr, {{"LE_DIAS_BM", "Días Cotizados:"}}},
                            G{" Cuenta INFONAVIT ",
                              {{"LE_INF_PAT", "Patronal:"},
                               {"LE_INF_AMO", "Amortización:"},
                               {"LE_TOT_INF", "Total INFONAVIT:"}}},
                            G{"Conciliación INFONAVIT:",
                              {{"LE_ACUMULA", "Acumulado Nómina:"},
                               {"LE_BIM_ANT", "(+/-) Anterior:"},
                               {"LE_BIM_ACTUAL", "( = ) Actual:"},
                               {"LE_BIM_SIG", "(+/-) Siguiente:"},
                               {"LE_BIM_CALC", "Amortización Calculada:"},
                               {"LE_DIF_PROV", "Diferencia por Provisión:"},
                               {"LE_VA_PAGO", "Vacaciones Pagadas:"},
                               {"LE_VA_GOZO", "Vacaciones Gozadas:"},
                               {"LE_PROV", "Prov. de Vacaciones:"}},
                              "gbConciliacionBimestral"},
                            G{"Conciliación INFONAVIT:",
                              {{"LE_INF_AMO", "Amortización Calculada:"},
                               {"LE_ACUMULA", "(-) Acumulado Nómina:"},
                               {"LE_DIF_ACUM", "Diferencia:"},
                               {"LE_VA_PAGO", "Vacaciones Pagadas:"},
                               {"LE_VA_GOZO", "Vacaciones Gozadas:"},
                               {"LE_PROV", "Prov. de Vacaciones:"}},
                              "gbConciliacionSoloAcumula"}},
                 .columnas = {{"TB_ELEMENT", "Registro Patronal"},
                              {"LE_DIAS_BM", "Días"},
                              {"LE_TOT_INF", "INFONAVIT"},
                              {"LE_INF_AMO", "Amortización"}},
                 .noAgregar = "No Se Puede Agregar A Conciliación INFONAVIT",
                 .noBorrar = "No Se Puede Borrar A Conciliación INFONAVIT",
                 .conciliacion = true});
    return c;
}

} // namespace

// The list is built on the first call and lives until the program ends. Being const, it never
// reallocates, so references to its elements stay valid; each widget relies on that because it
// keeps a reference to its entry.
const std::vector<ConsultaImssInfo> &ImssConsulta::consultas()
{
    static const std::vector<ConsultaImssInfo> lista = imssCreaConsultas();
    return lista;
}

// Keeps info by reference, not as a copy, so the entry must outlive the widget. Passing an element
// of consultas() meets this; a temporary would leave m_info dangling.
ImssConsulta::ImssConsulta(DmIMSS &dm, const ConsultaImssInfo &info, QWidget *parent)
    : BaseGridLecturaImss(dm, parent)
    , m_info(info)
{
    setObjectName(QString::fromLatin1(info.clase));
    // Captions carry accents and are read as UTF-8, while class, field and data set names are
    // plain ASCII, for which Latin-1 is enough.
    setWindowTitle(QString::fromUtf8(info.caption));
    setIndexDerechos(info.derecho);
    setContextoAyuda(this, info.ayuda);
    setTiposValorActivo(info.empleado ? TipoEstado::stEmpleado : TipoEstado::stIMSS,
                        info.empleado ? TipoEstado::stIMSS : TipoEstado::stNinguno);
    auto *fila = new QHBoxLayout(panelSuperior());
    fila->setContentsMargins(4, 0, 4, 0);
    // True only on the conciliation screen when the setting can be read and is not zero. If the
    // context has no globalEntero function, the value is false and the bimonthly group is shown.
    const bool acumulado = info.conciliacion && dm.contexto().globalEntero &&
                           dm.contexto().globalEntero(kGlobalTipoConciliacion) != 0;
    for (const ConsultaImssInfo::Grupo &grupo : info.grupos) {
        // Seven or more fields go in two columns: the nine of gbConciliacionBimestral take two,
        // the six of gbConciliacionSoloAcumula take one.
        const int columnas = grupo.campos.size() > 6 ? 2 : 1;
        QWidget *w = creaCampos(fuente(), grupo.campos, columnas, panelSuperior(),
                                grupo.titulo ? QString::fromUtf8(grupo.titulo) : QString());
        // Unnamed groups have an empty string here, not a null pointer, so reading the first
        // character is valid. They skip this block and stay visible on either setting.
        if (grupo.nombre[0] != '\0') {
            w->setObjectName(QString::fromLatin1(grupo.nombre));
            // QByteArray compares the text; comparing the two char pointers directly would compare
            // addresses.
            const bool esAcumulado = QByteArray(grupo.nombre) == "gbConciliacionSoloAcumula";
            // Exactly one of the two named groups passes. With acumulado false,
            // gbConciliacionBimestral gives false == false and shows, while
            // gbConciliacionSoloAcumula gives true == false and hides.
            w->setVisible(esAcumulado == acumulado);
        }
        fila->addWidget(w, 0, Qt::AlignTop);
    }
    fila->addStretch(1);
    if (info.conciliacion) {
        // The height follows the visible group: the bimonthly one has more fields and needs the
        // taller panel.
        panelSuperior()->setFixedHeight(acumulado ? 130 : 169);
        connect(fuente(), &DataSource::dataChanged, this, [this] { coloreaDiferencias(); });
    }
    resize(900, 560);
}

// The result is dereferenced at once, so dataSetPanel must be a name the data module knows. The
// same holds for dataSetGrid in lista().
VelaClientDataSet &ImssConsulta::panel() const
{
    return *dm().dataSet(QString::fromLatin1(m_info.dataSetPanel));
}

VelaClientDataSet &ImssConsulta::lista() const
{
    return *dm().dataSet(QString::fromLatin1(m_info.dataSetGrid));
}

// fuente() feeds the upper panel and dataSource() the grid. Both data sets are connected before
// either source is attached, so the fields exist when muestraColumnas sets their visibility and
// titles.
void ImssConsulta::conectaDatos()
{
    panel().conectar();
    lista().conectar();
    // Passing through null makes the next call a real change of data set even when this same one
    // was already attached.
    fuente()->setDataSet(nullptr);
    fuente()->setDataSet(&panel());
    // Must come before the grid's source is attached, so that the grid finds the fields already
    // hidden or titled.
    muestraColumnas();
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&lista());
    // The record count is added once per window, and only when the grid has a column to hold it.
    // The flag stops a later reconnection from adding a second one; if there are no columns yet,
    // the next connection tries again.
    if (!m_sumatoria && grid()->model()->columnCount() > 0) {
        m_sumatoria = true;
        creaColumnaSumatoria(0, 0, QString(), TipoSumatoria::Registros);
    }
    coloreaDiferencias();
}

// Hides every field first and then reveals the listed ones, so a field newly added to the data set
// does not appear in the grid by itself. A listed field that the data set lacks is skipped. Order
// is not handled here but in showEvent.
void ImssConsulta::muestraColumnas()
{
    VelaClientDataSet &ds = lista();
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : m_info.columnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
}

void ImssConsulta::refrescaDatos()
{
    panel().refrescar();
    lista().refrescar();
}

// Always refuses; the caller gets the reason through mensaje, with the text of the current screen.
bool ImssConsulta::puedeAgregar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(m_info.noAgregar);
    return false;
}

bool ImssConsulta::puedeBorrar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(m_info.noBorrar);
    return false;
}

bool ImssConsulta::puedeModificar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(kImssNoModificar);
    return false;
}

void ImssConsulta::showEvent(QShowEvent *event)
{
    if (m_info.anchoMinimo) {
        applyMinWidth();
    }
    BaseGridLecturaImss::showEvent(event);
    // The grid's columns in the screen's order, whatever the order of the fields.
    QHeaderView *titulos = grid()->horizontalHeader();
    // Advances only for columns that are found, so a missing one leaves no gap: if the second
    // listed field is absent, the third takes position 1.
    int destino = 0;
    for (const auto &columna : m_info.columnas) {
        const int c = grid()->tableModel()->columnOf(QString::fromLatin1(columna.first));
        if (c >= 0) {
            // columnOf gives a logical index but moveSection works with visual positions, and each
            // move shifts the others, hence the fresh visualIndex lookup. With fields stored as
            // Clave, Fecha and listed as Fecha, Clave, the first move takes position 1 to 0; Clave
            // is then at 1 and stays there.
            titulos->moveSection(titulos->visualIndex(c), destino++);
        }
    }
    if (m_info.anchoMinimo) {
        doBestFit();
    }
}

void ImssConsulta::coloreaDiferencias()
{
    if (!m_info.conciliacion) {
        return;
    }
    const VelaClientDataSet &ds = panel();
    // An inactive or empty data set, or a field it lacks, counts as 0.0. With no data both
    // comparisons below are therefore false and the texts go back to black instead of keeping the
    // previous employee's red.
    const auto valor = [&ds](const char *campo) {
        const Field *f = ds.isActive() && !ds.isEmpty() ? ds.findField(QString::fromLatin1(campo)) : nullptr;
        return f != nullptr ? f->asFloat() : 0.0;
    };
    // A tolerance of one unit: 1.00 stays black and 1.01 turns red. Negative differences stay
    // black too.
    const bool provisionRoja = valor("LE_DIF_PROV") > 1.0;
    // Compares the two amounts instead of reading LE_DIF_ACUM, and without tolerance: 500
    // calculated against 450 accumulated is red, 450 against 450 is black.
    const bool acumuladoRojo = valor("LE_INF_AMO") > valor("LE_ACUMULA");
    // The boxes are found by object name, which has to match the field name. The search also
    // reaches the hidden group, so both colours are set whichever group is visible, and a name
    // with no box simply gives an empty loop.
    for (VelaDBTextBox *texto :
         panelSuperior()->findChildren<VelaDBTextBox *>(QStringLiteral("LE_DIF_PROV"))) {
        texto->setStyleSheet(provisionRoja ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
    }
    for (VelaDBTextBox *texto :
         panelSuperior()->findChildren<VelaDBTextBox *>(QStringLiteral("LE_DIF_ACUM"))) {
        texto->setStyleSheet(acumuladoRojo ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
    }
}

} // namespace cardo
