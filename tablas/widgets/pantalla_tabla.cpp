/*
 * Builds one read-only grid screen from a table description: which data set to show, which
 * columns, which rights and whether search is offered. The static list of descriptions is made
 * once and looked up by data set name; a screen keeps its own copy of the one it is given. Nearly
 * every action goes through tabla(), which finds the live data set again at each call instead of
 * holding a pointer. Connecting prepares the fields before the grid sees them, and the show event
 * then puts the columns in the configured order. The savings, loan, municipality and minimum-wage
 * screens are told apart by data set name.
 */
#include "tablas/widgets/pantalla_tabla.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "tablas/dm_tablas.h"
#include "tablas/widgets/prioridad_ahorro_presta.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace cardo {

namespace {

using PantallaColumnas = std::vector<std::pair<const char *, const char *>>;

// The five columns shared by the plain code tables. It returns a new vector each time, so a caller
// may append to its copy without changing the other tables.
PantallaColumnas pantallaCodigo()
{
    return {{"TB_CODIGO", "Código"},
            {"TB_ELEMENT", "Descripción"},
            {"TB_INGLES", "Inglés"},
            {"TB_NUMERO", "Número"},
            {"TB_TEXTO", "Texto"}};
}

// Entries are filled by position, so the order of the fields in ConfigPantallaTabla matters: data
// set, caption, help, rights, columns, then buscar, buscaEntero and agrupa. A new field placed in
// the middle of the struct would shift the values of the rows below.
std::vector<ConfigPantallaTabla> pantallaCreaConfiguraciones()
{
    std::vector<ConfigPantallaTabla> c;
    // Short form for a plain code table. The caption stays empty on purpose: conectaDatos takes an
    // empty caption as the sign to use the data set's lookup name as window title.
    const auto codigo = [&c](const char *ds, int ayuda, int derecho) {
        c.push_back({ds, "", ayuda, derecho, pantallaCodigo(), true});
    };
    codigo("cdsHabitacion", 70712, 167);
    codigo("cdsEstadoCivil", 70711, 166);
    codigo("cdsViveCon", 70713, 168);
    codigo("cdsTransporte", 70715, 170);
    static const char *const extras[] = {"cdsExtra1",  "cdsExtra2",  "cdsExtra3",  "cdsExtra4", "cdsExtra5",
                                         "cdsExtra6",  "cdsExtra7",  "cdsExtra8",  "cdsExtra9", "cdsExtra10",
                                         "cdsExtra11", "cdsExtra12", "cdsExtra13", "cdsExtra14"};
    // Runs parallel to extras, so both arrays must keep 14 entries in the same order. The numbers
    // are listed because they are not consecutive: cdsExtra4 has 186 and cdsExtra5 jumps to 426.
    static const int derechosExtra[] = {183, 184, 185, 186, 426, 427, 428, 429, 430, 431, 432, 433, 434, 435};
    for (int i = 0; i < 14; ++i) {
        codigo(extras[i], 70073, derechosExtra[i]);
    }
    codigo("cdsEstado", 70716, 171);
    codigo("cdsTipoCursos", 70744, 191);
    codigo("cdsEstudios", 70714, 169);
    codigo("cdsMovKardex", 70741, 188);
    static const char *const niveles[] = {"cdsNivel1", "cdsNivel2", "cdsNivel3", "cdsNivel4", "cdsNivel5",
                                          "cdsNivel6", "cdsNivel7", "cdsNivel8", "cdsNivel9"};
    // The rights here are consecutive and computed: i = 0 gives cdsNivel1 the index 173, and i = 8
    // gives cdsNivel9 the index 181. Reordering niveles would hand each level the rights of
    // another.
    for (int i = 0; i < 9; ++i) {
        PantallaColumnas cols = pantallaCodigo();
        cols.push_back({"TB_SUB_CTA", "Subcuenta"});
        c.push_back({niveles[i], "", 70072, 173 + i, cols, true});
    }
    codigo("cdsIncidencias", 70743, 190);
    codigo("cdsMotivoBaja", 70742, 189);
    codigo("cdsTAhorro", 70751, 193);
    codigo("cdsTPresta", 70752, 194);
    codigo("cdsMotAuto", 70745, 266);
    codigo("cdsTallas", 60664, 285);
    codigo("cdsMotTool", 60665, 286);
    codigo("cdsClasifiCurso", 60646, 372);
    codigo("cdsColonia", 140000, 422);
    codigo("cdsMotCheca", 388000, 613);
    codigo("cdsOcupaNac", 418000, 616);
    codigo("cdsAreaTemCur", 421000, 617);
    codigo("cdsMotivoTransfer", 10020300, 632);
    codigo("cdsTCompetencias", 489000, 675);
    codigo("cdsTPerfiles", 490000, 676);

    c.push_back({"cdsMonedas",
                 "Monedas",
                 70753,
                 195,
                 {{"TB_CODIGO", "Código"},
                  {"TB_ELEMENT", "Descripción"},
                  {"TB_INGLES", "Inglés"},
                  {"TB_VALOR", "Valor"}},
                 true});
    // With buscar false, as here, doLookup returns without opening a search.
    c.push_back({"cdsSalMin",
                 "Salarios Mínimos",
                 70761,
                 197,
                 {{"SM_FEC_INI", "Fecha"},
                  {"SM_ZONA_A", "Zona 'A'"},
                  {"SM_ZONA_B", "Zona 'B'"},
                  {"SM_ZONA_C", "Zona 'C'"}},
                 false});
    c.push_back({"cdsLeyIMSS",
                 "Cuotas de IMSS",
                 70762,
                 198,
                 {{"SS_INICIAL", "Fecha"},
                  {"SS_L_A1061", "Tope EyM"},
                  {"SS_L_IV", "Tope IV"},
                  {"SS_P_A1061", "Cuota Fija"},
                  {"SS_P_A1062", "Excedente Pat"},
                  {"SS_P_A107", "Dinero Pat"},
                  {"SS_P_A25", "Gastos Pat"},
                  {"SS_P_SAR", "Retiro"},
                  {"SS_P_GUARD", "Guarderías"},
                  {"SS_P_IV", "IV Pat"},
                  {"SS_P_CV", "CV Pat"},
                  {"SS_P_INFO", "INFONAVIT"},
                  {"SS_O_A1062", "Excedente Emp"},
                  {"SS_O_A107", "Dinero Emp"},
                  {"SS_O_A25", "Gastos Emp"},
                  {"SS_O_IV", "IV Emp"},
                  {"SS_O_CV", "CV Emp"}},
                 false});
    // The two closing flags are buscar and buscaEntero, both on for this table.
    c.push_back({"cdsNumericas",
                 "ISPT y Numéricas",
                 70763,
                 199,
                 {{"NU_CODIGO", "Número"}, {"NU_DESCRIP", "Descripción"}, {"NU_INGLES", "Inglés"}},
                 true,
                 true});
    // The closing flags read buscar off, buscaEntero off, agrupa on. The middle one has to be
    // written out even at its default, because the values are positional.
    c.push_back(
        {"cdsGradosRiesgo",
         "Grados de Riesgo",
         70764,
         200,
         {{"RI_CLASE", "Clase"}, {"RI_GRADO", "Grado"}, {"RI_INDICE", "Indice"}, {"RI_PRIMA", "Prima"}},
         false,
         false,
         true});
    c.push_back({"cdsTipoCambio",
                 "Tipos de Cambio",
                 70765,
                 267,
                 {{"TC_FEC_INI", "Fecha Inicial"},
                  {"TC_MONTO", "Monto"},
                  {"TC_NUMERO", "Número"},
                  {"TC_TEXTO", "Texto"}},
                 false});
    c.push_back({"cdsMunicipios",
                 "Municipios",
                 416000,
                 619,
                 {{"TB_CODIGO", "Código"},
                  {"TB_ELEMENT", "Descripción"},
                  {"ENTIDAD_TXT", "Estado"},
                  {"TB_INGLES", "Inglés"},
                  {"TB_NUMERO", "Número"},
                  {"TB_TEXTO", "Texto"}},
                 true,
                 false,
                 true});
    c.push_back({"cdsBancos",
                 "Bancos",
                 10139,
                 715,
                 {{"TB_CODIGO", "Código"},
                  {"TB_ELEMENT", "Descripción"},
                  {"TB_NOMBRE", "Nombre o Razón Social"},
                  {"TB_SAT_BAN", "Número SAT"},
                  {"TB_INGLES", "Inglés"}},
                 true});
    c.push_back({"cdsTNacComp",
                 "Catálogo Nacional de Competencias",
                 497000,
                 699,
                 {{"TN_CODIGO", "Código"},
                  {"TN_TITULO", "Título"},
                  {"TN_COMITE", "Comité"},
                  {"TN_FEC_APR", "Fecha Aprobación"},
                  {"TN_NIVEL", "Nivel"}},
                 true});
    const std::pair<const char *, const char *> sat[] = {{"cdsTipoContratoSat", "Tipos de Contrato"},
                                                         {"cdsTipoJornadaSat", "Tipos de Jornada"},
                                                         {"cdsRiesgosPuestoSat", "Riesgo de Puesto"}};
    // Parallel to sat. The help numbers do not follow the order of the tables, so they are listed,
    // while the rights are computed as 728, 729 and 730.
    const int ayudasSat[] = {70077, 70076, 70078};
    for (int i = 0; i < 3; ++i) {
        c.push_back({sat[i].first,
                     sat[i].second,
                     ayudasSat[i],
                     728 + i,
                     {{"TB_CODIGO", "Código"},
                      {"TB_ELEMENT", "Descripción"},
                      {"TB_COD_SAT", "Código SAT"},
                      {"TB_INGLES", "Inglés"}},
                     true});
    }
    c.push_back({"cdsUma",
                 "Unidad de Medida y Actualización",
                 70075,
                 731,
                 {{"UM_FEC_INI", "Fecha"},
                  {"UM_VALOR", "Diario"},
                  {"UM_VALOR_MENSUAL", "Mensual"},
                  {"UM_VALOR_ANUAL", "Anual"},
                  {"UM_FDESC", "Factor de descuento"}},
                 false});
    return c;
}

} // namespace

// The configuration is copied into m_config, so the screen does not depend on the lifetime of the
// argument. The strings inside are still bare pointers and must outlive the screen; literals do.
PantallaTabla::PantallaTabla(const ConfigPantallaTabla &config, QWidget *parent)
    : BaseGridLectura(parent)
    , m_config(config)
{
    // Drops the first three characters of the data set name: "cdsBancos" gives the object name
    // "Bancos". The name is therefore expected to start with a three-letter prefix.
    setObjectName(QString::fromLatin1(config.dataSet).mid(3));
    // Captions hold accented letters and are read as UTF-8, while data set and field names are
    // plain ASCII and are read as Latin-1.
    setWindowTitle(QString::fromUtf8(config.caption));
    setProperty("helpCtx", config.ayuda);
    setIndexDerechos(config.derecho);
    setCanLookup(config.buscar);
    const QString nombre = QString::fromLatin1(config.dataSet);
    if (nombre == QLatin1String("cdsTAhorro") || nombre == QLatin1String("cdsTPresta")) {
        auto *panel = new QWidget(areaCliente());
        panel->setFixedHeight(30);
        m_fijarPrioridad = new QPushButton(QStringLiteral("Fijar Prioridad"), panel);
        m_fijarPrioridad->setObjectName(QStringLiteral("Prioridad"));
        m_fijarPrioridad->setToolTip(QString::fromUtf8("Fijar Prioridades de Ahorros y Préstamos"));
        m_fijarPrioridad->setGeometry(2, 2, 120, 26);
        // Position 0 puts the panel above whatever the client area already holds. With another
        // kind of layout the panel is still a child of the area but is not placed by the layout.
        if (auto *layout = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
            layout->insertWidget(0, panel);
        }
        connect(m_fijarPrioridad, &QPushButton::clicked, this, [] {
            // The pointer is static, so the savings screen and the loan screen share it. Being a
            // QPointer, it turns null by itself once the dialog is destroyed.
            static QPointer<PrioridadAhorroPresta> dialogo;
            abreDlgModal(dialogo);
        });
    }
    if (nombre == QLatin1String("cdsMunicipios")) {
        auto *panel = new QWidget(areaCliente());
        auto *fila = new QHBoxLayout(panel);
        fila->setContentsMargins(4, 2, 4, 2);
        fila->addWidget(new QLabel(QStringLiteral("Estado:"), panel));
        m_estado = new VelaKeyLookup(panel);
        m_estado->setObjectName(QStringLiteral("ESTADO_look"));
        m_estado->setWidthLlave(60);
        m_estado->setOpcional(true);
        fila->addWidget(m_estado, 1);
        if (auto *layout = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
            layout->insertWidget(0, panel);
        }
        // The filter is set before the refresh, so that the refresh already runs with the newly
        // chosen state.
        connect(m_estado, &VelaKeyLookup::validKey, this, [this] {
            filtraEstado();
            doRefresh();
        });
    }
    resize(720, 420);
}

// Shows only the rows of the chosen state. It does nothing on screens without the state selector
// or while there is no data set.
void PantallaTabla::filtraEstado()
{
    VelaClientDataSet *ds = tabla();
    if (ds == nullptr || m_estado == nullptr) {
        return;
    }
    const QString llave = m_estado->llave();
    // Filtering is switched off first, so the filter text changes while no filter is active, and
    // an empty key simply leaves it off and shows every row. With key 19 the filter becomes
    // TB_ENTIDAD = '19'.
    ds->setFiltered(false);
    if (!llave.isEmpty()) {
        ds->setFilter(QStringLiteral("TB_ENTIDAD = '%1'").arg(llave));
        ds->setFiltered(true);
    }
}

const std::vector<ConfigPantallaTabla> &PantallaTabla::configuraciones()
{
    // Built on the first call and kept until the program ends, so references to the list and the
    // pointers given out by configuracion stay valid.
    static const std::vector<ConfigPantallaTabla> todas = pantallaCreaConfiguraciones();
    return todas;
}

// Looks for an exact, case-sensitive match and returns the first one. The result is null for an
// unknown name, so callers must check it; the entry belongs to the static list and must not be
// deleted.
const ConfigPantallaTabla *PantallaTabla::configuracion(const QString &dataSet)
{
    for (const ConfigPantallaTabla &c : configuraciones()) {
        if (QLatin1String(c.dataSet) == dataSet) {
            return &c;
        }
    }
    return nullptr;
}

// A source given in the configuration wins over the lookup-tables module. Without one, the result
// is null while the module does not exist.
VelaClientDataSet *PantallaTabla::tabla() const
{
    if (m_config.fuente != nullptr) {
        return m_config.fuente(QString::fromLatin1(m_config.dataSet));
    }
    DmTablas *dm = DmTablas::actual();
    return dm == nullptr ? nullptr : dm->dataSet(QString::fromLatin1(m_config.dataSet));
}

// The order matters: fetch if asked, connect, set up the fields, and only then attach the data set
// to the grid's data source. The title and the state selector follow, as they use the connected
// data.
void PantallaTabla::conectaDatos()
{
    VelaClientDataSet *ds = tabla();
    if (ds == nullptr) {
        throw Error(QStringLiteral("El módulo de tablas no existe"));
    }
    // For tables whose rows must be fetched again at each connect, not only the first time.
    if (m_config.refrescaAlConectar) {
        ds->refrescar();
    }
    ds->conectar();
    // The columns of the screen, in its order of fields, with its captions.
    for (int i = 0; i < ds->fieldCount(); ++i) {
        ds->fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : m_config.columnas) {
        // A configured column without a matching field is passed over without an error, so a
        // misspelled field name shows up only as an absent column.
        if (Field *f = ds->findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    // Detaching first makes the next call a real change of data set even when the same one was
    // attached before, now with the new visibility and labels in place.
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(ds);
    // Only an empty caption is replaced, so a title given in the configuration survives. A data
    // set that is not a lookup keeps the title set in the constructor.
    if (auto *lk = dynamic_cast<VelaLookupDataSet *>(ds); lk != nullptr && *m_config.caption == '\0') {
        setWindowTitle(lk->lookupName());
    }
    if (m_estado != nullptr) {
        DmTablas *dm = DmTablas::actual();
        m_estado->setLookupDataset(dm->lookup(QStringLiteral("cdsEstado")));
        // The company's state is only a starting value. Once a key is present, later connects
        // leave the user's choice alone.
        if (m_estado->llave().isEmpty() && dm->contexto().global) {
            m_estado->setLlave(dm->contexto().global(DmTablas::kGlobalEstadoEmpresa));
            filtraEstado();
        }
    }
    // The row count in the footer is created once per screen. The flag is set only when the grid
    // has columns, so a connect that yields none leaves the work to a later connect.
    if (!m_sumatoria && grid()->model()->columnCount() > 0) {
        m_sumatoria = true;
        creaColumnaSumatoria(0, 0, QString(), TipoSumatoria::Registros);
    }
}

void PantallaTabla::refrescaDatos()
{
    if (VelaClientDataSet *ds = tabla()) {
        ds->refrescar();
    }
}

void PantallaTabla::agregar()
{
    tabla()->agregar();
}

void PantallaTabla::modificar()
{
    tabla()->modificar();
}

void PantallaTabla::borrar()
{
    tabla()->borrar();
    doBestFit();
    // Only the minimum-wage screen has this further step, which runs after the delete call has
    // returned.
    if (QLatin1String(m_config.dataSet) == QLatin1String("cdsSalMin")) {
        DmTablas::actual()->mensajeErrorValidacionSalario();
    }
}

// The search needs a lookup data set; the cast gives null for other kinds and for a null data set
// alike. It also needs canLookup(), which the constructor set from buscar.
void PantallaTabla::doLookup()
{
    auto *lk = dynamic_cast<VelaLookupDataSet *>(tabla());
    if (lk == nullptr || !canLookup()) {
        return;
    }
    QString llave;
    QString descripcion;
    // The cursor moves only when the search reports a choice; otherwise the current row stays as
    // it was.
    if (lk->searchDevEx(QString(), llave, descripcion, false, false)) {
        lk->locate(lk->lookupKeyField(), llave);
    }
}

void PantallaTabla::showEvent(QShowEvent *event)
{
    // The columns in the screen's order, whatever the order of the fields (calculated ones last).
    QHeaderView *titulos = grid()->horizontalHeader();
    int destino = 0;
    for (const auto &[campo, titulo] : m_config.columnas) {
        const int columna = grid()->tableModel()->columnOf(QString::fromLatin1(campo));
        if (columna >= 0) {
            // moveSection works with visual positions, hence the translation from the model's
            // column. Places fill from the left, so a later move never disturbs the columns
            // already set. If two columns were found before, the next one goes to position 2; a
            // column not in the grid uses up no position.
            titulos->moveSection(titulos->visualIndex(columna), destino++);
        }
    }
    applyMinWidth();
    BaseGridLectura::showEvent(event);
    // The first column carries the row count in the footer: wide enough to read it whole.
    if (grid()->model()->columnCount() > 0) {
        // Measured with the grid's own font, plus 16 pixels of room. The column is only ever
        // widened here, never narrowed.
        const int ancho = grid()->fontMetrics().horizontalAdvance(QStringLiteral("Registros: 00000")) + 16;
        if (grid()->columnWidth(0) < ancho) {
            grid()->setColumnWidth(0, ancho);
        }
    }
    // Applies only to screens that show a subaccount, such as the nine levels. It comes after the
    // base class's show handling, so that this width is the last one set.
    if (const int subCuenta = grid()->tableModel()->columnOf(QStringLiteral("TB_SUB_CTA")); subCuenta >= 0) {
        grid()->setColumnWidth(subCuenta, 250);
    }
}

} // namespace cardo
