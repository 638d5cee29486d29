/*
 * Builds the edit dialogs of five catalogues: receipt folios, gatehouse rules, establishments,
 * policy types and events. Each builder fills a ConfigEdicionTabla with the fields and pages,
 * foliosConfig completes it from the catalogue's descriptor, and an EditaTabla is made from the
 * result. What a field list cannot express is attached in the config's reglas function, which
 * receives the dialog: formula buttons, the order page of the folios, and the enabling rules of
 * the events. Those parts share the dialog's data set and follow its dataChanged signal.
 * creaEdicionFoliosEventos picks the builder by data set name.
 */
#include "catalogos/widgets/ediciones_folios.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/eventos_reglas.h"
#include "catalogos/razones_sociales.h"
#include "catalogos/widgets/edita_nom_params.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "server_api/catalogos/catalogos_numeros.h"
#include "ui/search/busca_campos.h"
#include "ui/search/construye_formula.h"
#include "reportes/diccionario/dm_diccionario.h"
#include "ui/search/diccionario_busqueda.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/tablas/memo_tabla.h"
#include "session/derechos_acceso.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>

namespace cardo {

namespace {

const char *const kFoliosCaption = "Folios de Recibos";
// Texts with accents are UTF-8 bytes, so they are turned into a QString with fromUtf8; fromLatin1
// would split each accented letter into two characters.
const char *const kFoliosHintFormula = "Abrir Constructor de Fórmulas";
const char *const kFoliosConstructor = "&Constructor de Fórmulas";
const char *const kAccReglasCaption = "Reglas de Caseta";
const char *const kAccReglasHint = "Constructor de Fórmulas";
const char *const kEstablecimientosCaption = "Establecimiento";
const char *const kTiposPolizaCaption = "Tipo de Póliza";
constexpr int kFoliosAyuda = 60624;
constexpr int kAccReglasAyuda = 10010130;
constexpr int kEstablecimientosAyuda = 432000;
constexpr int kTiposPolizaAyuda = 249000;
// The formulas of the folios are written on the payroll's entity, those of the gatehouse rules on
// the employees'; both for the evaluator of general formulas.
constexpr int kFoliosEntidad = 50;
constexpr int kAccReglasEntidad = 10;
constexpr TipoEvaluador kFoliosEvaluador = TipoEvaluador::evBase;

// State kept in the module through dm.estado: fijaEligeCampoFolios sets the function and
// OrdenFoliosPagina::agrega calls it. While it is empty, agrega searches the dictionary instead.
struct EstadoEdicionFolios
{
    std::function<std::optional<OrdenFolio>(int entidad)> elige;
};

// Puts the record in edit through the dialog (which asks the modify right) when it is not being
// edited; false when it stays out of edit.
bool foliosEnEdicion(EditaTabla &dialogo)
{
    VelaClientDataSet *ds = dialogo.tabla();
    if (ds == nullptr || !ds->isActive()) {
        return false;
    }
    if (!ds->isEditing()) {
        dialogo.doEdit();
    }
    // The state is asked again because doEdit may return without having opened the record.
    return ds->isEditing();
}

// A formula of the row edited with the formula builder, the memo's text and cursor as its start.
void foliosEditaFormula(EditaTabla &dialogo, const QString &campo, int entidad)
{
    // A field without a plain text memo does nothing. The record is put in edit before the builder
    // opens, so a user who may not modify it never gets to write a formula that could not be kept.
    auto *memo = qobject_cast<QPlainTextEdit *>(dialogo.control(campo));
    if (memo == nullptr || !foliosEnEdicion(dialogo)) {
        return;
    }
    const QString formula =
        construyeFormula(entidad, memo->toPlainText(), memo->textCursor().position(), kFoliosEvaluador);
    // The builder's result goes into the data set's field and not into the memo, so it is part of
    // the record's pending changes.
    dialogo.tabla()->field(campo).setAsString(formula);
}

// The formula button of a memo, at the memo's right in its row of the form.
QAbstractButton *foliosBotonFormula(EditaTabla &dialogo, const QString &campo, const QString &nombre,
                                    const QString &texto, const QString &hint, int entidad)
{
    // The field's control must already exist, since its parent is used at once. An empty text
    // gives a small "..." tool button, and a text gives a push button with that caption.
    QWidget *memo = dialogo.control(campo);
    QAbstractButton *boton = nullptr;
    if (texto.isEmpty()) {
        auto *b = new QToolButton(memo->parentWidget());
        b->setText(QStringLiteral("..."));
        boton = b;
    } else {
        boton = new QPushButton(texto, memo->parentWidget());
    }
    boton->setObjectName(nombre);
    boton->setToolTip(hint);
    colocaJuntoAlMemo(dialogo, memo, boton);
    // The field name and the entity are copied into the closure because the arguments are gone
    // when the click arrives. The dialog is the connection's context, so the link ends with it.
    QObject::connect(boton, &QAbstractButton::clicked, &dialogo, enSlot(&dialogo, [&dialogo, campo, entidad] {
                         foliosEditaFormula(dialogo, campo, entidad);
                     }));
    return boton;
}

// Codes and numbers take the width of what they hold, not the dialog's.
void foliosAnchos(EditaTabla &dialogo, std::initializer_list<std::pair<const char *, int>> anchos)
{
    // A field without a control is skipped. Only the maximum width is set, so the layout may still
    // make the control narrower.
    for (const auto &[campo, ancho] : anchos) {
        if (QWidget *c = dialogo.control(QString::fromLatin1(campo))) {
            c->setMaximumWidth(ancho);
        }
    }
}

ConfigEdicionTabla foliosConfig(DmCatalogos &dm, Cds cds, ConfigEdicionTabla config)
{
    // The descriptor supplies the data set and table number. The right is taken from it only when
    // the config left it at 0: the establishments bring their own and keep it, while the policy
    // types get the descriptor's.
    const DescriptorCatalogo &d = descriptorCatalogo(cds);
    config.dataSet = d.dataSet;
    config.tabla = d.numero;
    if (config.derecho == 0) {
        config.derecho = d.derecho;
    }
    // Both functions hold the module by reference and may be called as long as the dialog has the
    // config, so the module must outlive the dialog.
    config.fuente = [&dm](const QString &nombre) -> VelaClientDataSet * { return dm.dataSet(nombre); };
    config.lookups = [&dm](const QString &nombre) -> VelaLookupDataSet * {
        // The states come from the company names' own source; a lookup by any other name goes to
        // the module.
        if (nombre == QLatin1String("cdsEstado")) {
            return estadosRazonesSociales(dm);
        }
        return dm.lookup(nombre);
    };
    return config;
}

EditaTabla *foliosCreaFolios(DmCatalogos &dm)
{
    using T = TipoControlTabla;
    // Each field names the page it belongs to, and the "Orden" page has no field at all: it is
    // filled below with an OrdenFoliosPagina.
    ConfigEdicionTabla config{
        .caption = kFoliosCaption,
        .ayuda = kFoliosAyuda,
        .campos =
            {{.campo = "FL_CODIGO",
              .etiqueta = "Código:",
              .tipo = T::Numero,
              .mascara = MascaraNumerica::mnDias,
              .pagina = "Criterio"},
             {.campo = "FL_DESCRIP", .etiqueta = "Descripción:", .pagina = "Criterio"},
             {.campo = "FL_MONTO", .etiqueta = "Monto:", .tipo = T::Memo, .pagina = "Criterio"},
             {.campo = "FL_CEROS", .etiqueta = "Incluir Ceros:", .tipo = T::Check, .pagina = "Criterio"},
             {.campo = "FL_REPITE", .etiqueta = "Recibos Repetidos:", .tipo = T::Check, .pagina = "Criterio"},
             {.campo = "FL_MONEDA",
              .etiqueta = "Moneda a Repetir:",
              .tipo = T::Numero,
              .mascara = MascaraNumerica::mnPesos,
              .pagina = "Criterio"},
             {.campo = "FL_INICIAL",
              .etiqueta = "Folio Inicial:",
              .tipo = T::Numero,
              .mascara = MascaraNumerica::mnEmpleado,
              .pagina = "Criterio"},
             {.campo = "FL_FINAL",
              .etiqueta = "Folio Final:",
              .tipo = T::Numero,
              .mascara = MascaraNumerica::mnEmpleado,
              .pagina = "Criterio"},
             {.campo = "QU_CODIGO",
              .etiqueta = "Condición:",
              .tipo = T::Lookup,
              .lookup = "cdsCondiciones",
              .pagina = "Filtros"},
             {.campo = "FL_FILTRO", .etiqueta = "Filtro:", .tipo = T::Memo, .pagina = "Filtros"}},
        .alto = 430,
        .paginas = {"Criterio", "Orden", "Filtros"},
        .ancho = 560};
    // The builder's local config is moved away further down, so this function captures only the
    // module and receives everything else through the dialog.
    config.reglas = [&dm](EditaTabla &dialogo) {
        foliosBotonFormula(dialogo, QStringLiteral("FL_MONTO"), QStringLiteral("bFormula"), QString(),
                           QString::fromUtf8(kFoliosHintFormula), kFoliosEntidad);
        foliosBotonFormula(dialogo, QStringLiteral("FL_FILTRO"), QStringLiteral("BFormulaFiltro"),
                           QString::fromUtf8(kFoliosConstructor), QString::fromUtf8(kFoliosHintFormula),
                           kFoliosEntidad);
        QWidget *hoja = dialogo.pagina(QStringLiteral("Orden"));
        // The order page is a child of the sheet, so Qt frees it with the dialog. The closures
        // below hold it as a plain pointer and rely on that shared lifetime.
        auto *orden = new OrdenFoliosPagina(dm, dialogo, hoja);
        if (auto *forma = qobject_cast<QFormLayout *>(hoja->layout())) {
            forma->addRow(orden);
        }
        // The denomination counts only for repeated receipts.
        const auto repite = [&dialogo] {
            VelaClientDataSet *ds = dialogo.tabla();
            // A missing, closed or empty data set counts as not repeated, which disables
            // FL_MONEDA.
            const bool on = ds != nullptr && ds->isActive() && !ds->isEmpty() &&
                            ds->field(QStringLiteral("FL_REPITE")).asString() == QLatin1String("S");
            dialogo.habilitaCampo(QStringLiteral("FL_MONEDA"), on);
        };
        QObject::connect(dialogo.dataSource(), &DataSource::dataChanged, &dialogo,
                         [repite, orden, &dialogo](const Field *campo) {
                             // The base's data source speaks last while the dialog is being freed.
                             if (qobject_cast<EditaTabla *>(static_cast<QObject *>(&dialogo)) == nullptr) {
                                 // Once the EditaTabla part has been destroyed, the object's
                                 // meta-object is that of its base class, so qobject_cast gives
                                 // null. Leaving here keeps the lines below from using members
                                 // that no longer exist.
                                 return;
                             }
                             repite();
                             VelaClientDataSet *ds = dialogo.tabla();
                             // A notice without a field means the row as a whole. The order is
                             // then read again, but not while the record is being edited, because
                             // that would throw away the moves, additions and deletions not yet
                             // saved.
                             if (campo == nullptr && ds != nullptr && !ds->isEditing()) {
                                 orden->carga();
                             }
                         });
        // On showing, the conditions are connected for the QU_CODIGO lookup, and the order and the
        // denomination's state are set from the current row without waiting for a data notice.
        dialogo.alMostrar = [repite, orden, &dm] {
            dm.cdsCondiciones().conectar();
            orden->carga();
            repite();
        };
        // The list is taken before the post, whose notice reloads it from the stored order.
        dialogo.antesDeEscribir = [orden, &dm] {
            const std::vector<OrdenFolio> items = orden->items();
            VelaLookupDataSet &f = dm.cdsFolios();
            f.postData();
            // The folio's code is read after the post, from the record as it was saved, and the
            // copied list is stored under it. If the post throws, the order is not touched.
            folios::agregaOrdenFolio(dm, f.field(QStringLiteral("FL_CODIGO")).asInteger(), items);
            return true;
        };
        // Runs on OK and on Cancel alike, so the page does not keep the lines of the folio just
        // closed.
        QObject::connect(&dialogo, &QDialog::finished, orden, &OrdenFoliosPagina::limpia);
    };
    // The dialog has no parent; whoever asked for it decides how long it lives.
    auto *dialogo = new EditaTabla(foliosConfig(dm, Cds::Folios, std::move(config)));
    dialogo->setFirstControl(dialogo->control(QStringLiteral("FL_CODIGO")));
    foliosAnchos(*dialogo, {{"FL_CODIGO", 70}, {"FL_MONEDA", 140}, {"FL_INICIAL", 140}, {"FL_FINAL", 140}});
    // The amount is a short formula: its memo and the box it shares with its button stay low.
    QWidget *monto = dialogo->control(QStringLiteral("FL_MONTO"));
    monto->setFixedHeight(64);
    monto->parentWidget()->setFixedHeight(64);
    return dialogo;
}

EditaTabla *foliosCreaAccReglas(DmCatalogos &dm)
{
    using T = TipoControlTabla;
    // The rule's number has no page, while the other fields share "Generales". AE_TIPO and
    // AE_SEVERI choose from fixed lists, and AE_FORMULA and AE_FILTRO are memos so that each can
    // take a formula button.
    ConfigEdicionTabla config{
        .caption = kAccReglasCaption,
        .ayuda = kAccReglasAyuda,
        .campos = {{.campo = "AE_CODIGO",
                    .etiqueta = "Número:",
                    .tipo = T::Numero,
                    .mascara = MascaraNumerica::mnDias},
                   {.campo = "AE_LETRERO", .etiqueta = "Letrero:", .pagina = "Generales"},
                   {.campo = "AE_ACTIVO", .etiqueta = "Activa:", .tipo = T::Check, .pagina = "Generales"},
                   {.campo = "AE_TIPO",
                    .etiqueta = "Tipo:",
                    .tipo = T::Lista,
                    .lista = ListasFijas::lfAccesoRegla,
                    .pagina = "Generales"},
                   {.campo = "AE_SEVERI",
                    .etiqueta = "Severidad:",
                    .tipo = T::Lista,
                    .lista = ListasFijas::lfTipoBitacora,
                    .pagina = "Generales"},
                   {.campo = "QU_CODIGO",
                    .etiqueta = "Condición:",
                    .tipo = T::Lookup,
                    .lookup = "cdsCondiciones",
                    .pagina = "Generales"},
                   {.campo = "AE_FORMULA", .etiqueta = "Fórmula:", .tipo = T::Memo, .pagina = "Generales"},
                   {.campo = "AE_FILTRO", .etiqueta = "Filtro:", .tipo = T::Memo, .pagina = "Generales"}},
        .alto = 420,
        .ancho = 540};
    // The formula and the filter both get the small "..." button, and both are built on the
    // gatehouse entity and not on that of the folios. The conditions are connected when the dialog
    // shows, for the QU_CODIGO lookup.
    config.reglas = [&dm](EditaTabla &dialogo) {
        const QString hint = QString::fromUtf8(kAccReglasHint);
        foliosBotonFormula(dialogo, QStringLiteral("AE_FORMULA"), QStringLiteral("bFormula"), QString(), hint,
                           kAccReglasEntidad);
        foliosBotonFormula(dialogo, QStringLiteral("AE_FILTRO"), QStringLiteral("bFiltro"), QString(), hint,
                           kAccReglasEntidad);
        dialogo.alMostrar = [&dm] { dm.cdsCondiciones().conectar(); };
    };
    auto *dialogo = new EditaTabla(foliosConfig(dm, Cds::AccReglas, std::move(config)));
    dialogo->setFirstControl(dialogo->control(QStringLiteral("AE_CODIGO")));
    foliosAnchos(*dialogo, {{"AE_CODIGO", 90}});
    return dialogo;
}

EditaTabla *foliosCreaEstablecimientos(DmCatalogos &dm)
{
    using T = TipoControlTabla;
    // The only config here that sets its right, which foliosConfig therefore leaves alone. It
    // needs no reglas, and its "cdsEstado" lookup is the name foliosConfig resolves apart from the
    // module's lookups.
    ConfigEdicionTabla config{
        .caption = kEstablecimientosCaption,
        .derecho = kDerechoEstablecimientos,
        .ayuda = kEstablecimientosAyuda,
        .campos = {{"ES_CODIGO", "Código:", T::Codigo},
                   {"ES_ELEMENT", "Nombre:", T::Texto},
                   {"ES_ACTIVO", "Activo:", T::Check},
                   {"ES_INGLES", "Inglés:", T::Texto},
                   {"ES_NUMERO", "Número:", T::Numero},
                   {"ES_TEXTO", "Texto:", T::Texto},
                   {"ES_CALLE", "Calle:", T::Texto},
                   {"ES_NUMEXT", "# Exterior:", T::Texto},
                   {"ES_NUMINT", "# Interior:", T::Texto},
                   {"ES_COLONIA", "Colonia:", T::Texto},
                   {"ES_CIUDAD", "Ciudad:", T::Texto},
                   {.campo = "ES_ENTIDAD", .etiqueta = "Estado:", .tipo = T::Lookup, .lookup = "cdsEstado"},
                   {"ES_CODPOST", "Código Postal:", T::Texto}},
        .alto = 440,
        .ancho = 520};
    auto *dialogo = new EditaTabla(foliosConfig(dm, Cds::Establecimientos, std::move(config)));
    dialogo->setFirstControl(dialogo->control(QStringLiteral("ES_CODIGO")));
    foliosAnchos(
        *dialogo,
        {{"ES_CODIGO", 90}, {"ES_NUMERO", 140}, {"ES_NUMEXT", 120}, {"ES_NUMINT", 120}, {"ES_CODPOST", 120}});
    return dialogo;
}

EditaTabla *foliosCreaTiposPoliza(DmCatalogos &dm)
{
    using T = TipoControlTabla;
    // A config without rules or pages: the right comes from the descriptor, and PT_REPORTE is a
    // plain number without a lookup.
    ConfigEdicionTabla config{.caption = kTiposPolizaCaption,
                              .ayuda = kTiposPolizaAyuda,
                              .campos = {{"PT_CODIGO", "Código:", T::Codigo},
                                         {"PT_NOMBRE", "Nombre:", T::Texto},
                                         {"PT_INGLES", "Inglés:", T::Texto},
                                         {"PT_NUMERO", "Número:", T::Numero},
                                         {"PT_TEXTO", "Texto:", T::Texto},
                                         {"PT_REPORTE", "Formato:", T::Numero, MascaraNumerica::mnDias}},
                              .alto = 250,
                              .ancho = 480};
    auto *dialogo = new EditaTabla(foliosConfig(dm, Cds::TiposPoliza, std::move(config)));
    dialogo->setFirstControl(dialogo->control(QStringLiteral("PT_CODIGO")));
    foliosAnchos(*dialogo, {{"PT_CODIGO", 90}, {"PT_NUMERO", 140}, {"PT_REPORTE", 90}});
    return dialogo;
}

// --- Events ---------------------------------------------------------------------------------------

const char *const kEventosCaption = "Eventos";
const char *const kEventosHint = "Constructor de Fórmulas";
constexpr int kEventosAyuda = 60635;
constexpr int kEventosEntidad = 10;
// The Boolean global setting of the organisation chart's validations (plazas).
constexpr int kEventosGlobalPlazas = 128;
constexpr int kEventosNiveles = 9;

// The employee fields an event may set, in the order the combo shows them.
QStringList eventosCamposModificables()
{
    // The list is made in three steps: the fixed names, the numbered groups, and then a sort over
    // both. The order in which names are written here therefore has no effect on the combo.
    QStringList nombres = {
        QStringLiteral("CB_EDO_CIV"), QStringLiteral("CB_ESTADO"),  QStringLiteral("CB_ESTUDIO"),
        QStringLiteral("CB_MED_TRA"), QStringLiteral("CB_VIVECON"), QStringLiteral("CB_VIVEEN"),
        QStringLiteral("CB_SEXO"),    QStringLiteral("CB_ZONA"),    QStringLiteral("CB_CHECA"),
        QStringLiteral("CB_EST_HOY"), QStringLiteral("CB_HABLA"),   QStringLiteral("CB_PASAPOR"),
        QStringLiteral("CB_FEC_RES"), QStringLiteral("CB_FEC_NAC"), QStringLiteral("CB_LAST_EV"),
        QStringLiteral("CB_NEXT_EV"), QStringLiteral("CB_BAN_ELE"), QStringLiteral("CB_CARRERA"),
        QStringLiteral("CB_CIUDAD"),  QStringLiteral("CB_CODPOST"), QStringLiteral("CB_CREDENC"),
        QStringLiteral("CB_CURP"),    QStringLiteral("CB_CALLE"),   QStringLiteral("CB_COLONIA"),
        QStringLiteral("CB_EST_HOR"), QStringLiteral("CB_EXPERIE"), QStringLiteral("CB_IDIOMA"),
        QStringLiteral("CB_LA_MAT"),  QStringLiteral("CB_LUG_NAC"), QStringLiteral("CB_MAQUINA"),
        QStringLiteral("CB_NACION"),  QStringLiteral("CB_RFC"),     QStringLiteral("CB_SEGSOC"),
        QStringLiteral("CB_TEL"),     QStringLiteral("CB_EVALUA"),  QStringLiteral("CB_NIVEL0"),
        QStringLiteral("CB_CLINICA"), QStringLiteral("CB_ID_NUM"),  QStringLiteral("CB_CANDIDA"),
        QStringLiteral("CB_ENT_NAC"), QStringLiteral("CB_COD_COL"), QStringLiteral("CB_ID_BIO"),
        QStringLiteral("CB_GP_COD"),  QStringLiteral("CB_SUB_CTA"), QStringLiteral("CB_NETO"),
        QStringLiteral("CB_DISCAPA"), QStringLiteral("CB_INDIGE"),  QStringLiteral("CB_FONACOT"),
        QStringLiteral("CB_EMPLEO"),  QStringLiteral("CB_NUM_EXT"), QStringLiteral("CB_NUM_INT"),
        QStringLiteral("CB_TDISCAP"), QStringLiteral("CB_ESCUELA"), QStringLiteral("CB_TESCUEL"),
        QStringLiteral("CB_TITULO"),  QStringLiteral("CB_YTITULO"), QStringLiteral("CB_CTA_VAL"),
        QStringLiteral("CB_CTA_GAS"), QStringLiteral("CB_MUNICIP"), QStringLiteral("EV_TIPNOM"),
        QStringLiteral("EV_CAMBNOM"), QStringLiteral("CB_ALERGIA"), QStringLiteral("CB_TSANGRE"),
        QStringLiteral("CB_BANCO"),   QStringLiteral("CB_REGIMEN")};
    // The numbered groups: one digit after "_", two digits in place of it (no CB_G_TEX_5).
    const struct
    {
        const char *raiz;
        int desde;
        int hasta;
    } series[] = {{"CB_G_LOG", 1, 8}, {"CB_G_FEC", 1, 8},  {"CB_G_NUM", 1, 18},
                  {"CB_G_TEX", 1, 4}, {"CB_G_TEX", 6, 24}, {"CB_G_TAB", 1, 14}};
    // Both ends of a range are included. For CB_G_NUM, 1 to 18 gives CB_G_NUM_1 to CB_G_NUM_9 and
    // then CB_G_NUM10 to CB_G_NUM18. The text group is split in two, so it goes from CB_G_TEX_4 to
    // CB_G_TEX_6.
    for (const auto &s : series) {
        for (int i = s.desde; i <= s.hasta; ++i) {
            nombres.append(QString::fromLatin1(s.raiz) +
                           (i < 10 ? QStringLiteral("_%1").arg(i) : QString::number(i)));
        }
    }
    // Sorted before the blank entry is added, so that entry stays at index 0, where the events'
    // builder renames it. The comparison is by character code and digits come before the
    // underscore, so CB_G_NUM10 stands ahead of CB_G_NUM_1.
    nombres.sort();
    QStringList lista{QStringLiteral("=< Ninguno >")};
    for (const QString &n : nombres) {
        // Entries have the form "key=text", with the field name on both sides. The first entry has
        // nothing before its equals sign, which makes its key blank.
        lista.append(n + QLatin1Char('=') + n);
    }
    return lista;
}

bool eventosMarcado(const ClientDataSet &ds, const char *campo)
{
    // Only "S" counts as ticked; an empty text or another value counts as not ticked.
    return ds.field(QString::fromLatin1(campo)).asString() == QLatin1String("S");
}

// The enabling rules of the events' dialog. Each runs from the row's values; the termination
// date is filled or emptied only on showing and on a click of its box, never on a move.
class ReglasEventos final
{
public:
    // Keeps references and plain pointers, so the module, the dialog and both widgets must outlive
    // this object. Both widgets are used without a null check and must exist.
    ReglasEventos(DmCatalogos &dm, EditaTabla &dialogo, QWidget *ultimaNomina, QWidget *tipoVacaciones)
        : m_dm(dm)
        , m_dialogo(dialogo)
        , m_ultimaNomina(ultimaNomina)
        , m_tipoVacaciones(tipoVacaciones)
    {}

    // Runs the whole set of rules for the current row; with a closed data set nothing changes.
    // vacaciones is missing from the calls because reingreso ends with it. EV_ALTA is disabled
    // only when the session has the global function and it answers true; without the function the
    // box stays enabled.
    void todas(bool llenaFecha)
    {
        const ClientDataSet *ds = m_dialogo.tabla();
        if (ds == nullptr || !ds->isActive()) {
            return;
        }
        reingreso();
        baja(llenaFecha);
        tabulador();
        tipoNomina();
        contrato();
        const SesionEventosReglas &sesion = sesionEventosReglas(m_dm);
        m_dialogo.habilitaCampo(QStringLiteral("EV_ALTA"),
                                !(sesion.globalBooleano && sesion.globalBooleano(kEventosGlobalPlazas)));
    }

    // EV_M_ANTIG gets its enabled state before vacaciones runs, because that rule reads the state
    // from the control. In the other order it would decide on the previous row's state.
    void reingreso()
    {
        const bool alta = marcado("EV_ALTA");
        m_dialogo.habilitaCampo(QStringLiteral("EV_PATRON"), alta);
        m_dialogo.habilitaCampo(QStringLiteral("EV_M_ANTIG"), alta);
        vacaciones();
    }

    // The enabling part runs on each call, even on an empty data set. The date part runs only when
    // llenaFecha is true and there is a row.
    void baja(bool llenaFecha)
    {
        const bool baja = marcado("EV_BAJA");
        for (const char *campo : {"EV_MOT_BAJ", "EV_NOMTIPO", "EV_NOMNUME", "EV_NOMYEAR", "EV_FEC_BSS"}) {
            m_dialogo.habilitaCampo(QString::fromLatin1(campo), baja);
        }
        m_ultimaNomina->setEnabled(baja);
        ClientDataSet *ds = m_dialogo.tabla();
        if (!llenaFecha || ds == nullptr || ds->isEmpty()) {
            return;
        }
        Field &fecha = ds->field(QStringLiteral("EV_FEC_BSS"));
        const bool vacia = fecha.isNull() || fecha.asDateTime().isEmpty();
        // Stops when box and date already agree: ticked with a date, or unticked without one.
        // Ticked with no date goes on and gets today's; unticked with a date goes on and has it
        // emptied. A date typed by the user is therefore not replaced while the box stays ticked.
        if (baja == !vacia) {
            return;
        }
        // The date changes the row: only for who may change events.
        if (!ds->isEditing()) {
            // The right is checked here because edit() is called on the data set itself and not
            // through the dialog's doEdit. A context without the function counts as having no
            // right. A row already in edit skips the check.
            if (!(m_dm.contexto().tieneDerecho &&
                  m_dm.contexto().tieneDerecho(kDerechoEventos, kBitModificacion))) {
                return;
            }
            ds->edit();
        }
        if (baja) {
            const SesionEventosReglas &sesion = sesionEventosReglas(m_dm);
            // Today is the session's date when it provides one, and the computer's clock
            // otherwise.
            fecha.setAsDateTime(DateTime::fromQDate(sesion.hoy ? sesion.hoy() : QDate::currentDate()));
        } else {
            fecha.clear();
        }
    }

    // EV_AUTOSAL can be changed only while EV_TABULA is ticked. Its stored value is left as it is
    // when the control is disabled.
    void tabulador() { m_dialogo.habilitaCampo(QStringLiteral("EV_AUTOSAL"), marcado("EV_TABULA")); }
    void tipoNomina() { m_dialogo.habilitaCampo(QStringLiteral("EV_TIPNOM"), marcado("EV_CAMBNOM")); }

    void contrato()
    {
        // The renewal box needs a contract type: a blank code, or one made only of spaces,
        // disables EV_FEC_CON, as does a closed or empty data set.
        const ClientDataSet *ds = m_dialogo.tabla();
        const bool hay = ds != nullptr && ds->isActive() && !ds->isEmpty() &&
                         !ds->field(QStringLiteral("EV_CONTRAT")).asString().trimmed().isEmpty();
        m_dialogo.habilitaCampo(QStringLiteral("EV_FEC_CON"), hay);
    }

    void vacaciones()
    {
        // A chain of conditions: EV_M_SVAC needs EV_M_ANTIG both enabled and ticked, and the
        // settle type also needs EV_M_SVAC ticked. With EV_ALTA at "N" and EV_M_ANTIG at "S", the
        // second box is disabled, so salda is false and both controls below it are disabled
        // although the row still holds "S".
        const QWidget *antiguedad = m_dialogo.control(QStringLiteral("EV_M_ANTIG"));
        const bool salda = antiguedad != nullptr && antiguedad->isEnabled() && marcado("EV_M_ANTIG");
        m_dialogo.habilitaCampo(QStringLiteral("EV_M_SVAC"), salda);
        m_tipoVacaciones->setEnabled(salda && marcado("EV_M_SVAC"));
    }

    static constexpr int kDerechoEventos = 152;

private:
    bool marcado(const char *campo) const
    {
        const ClientDataSet *ds = m_dialogo.tabla();
        // Checks that there is a row before reading the field, so the rules can ask at any time,
        // also before the data set is open.
        return ds != nullptr && ds->isActive() && !ds->isEmpty() && eventosMarcado(*ds, campo);
    }

    DmCatalogos &m_dm;
    EditaTabla &m_dialogo;
    QWidget *m_ultimaNomina;
    QWidget *m_tipoVacaciones;
};

// The settle type of the vacations: two choices written as 0 and 1, under the box that settles them.
QWidget *eventosTipoVacaciones(EditaTabla &dialogo)
{
    // EV_M_TVAC is not in the dialog's field list, so this function does both directions itself:
    // muestra takes the row's value to the buttons, and the click handler takes the chosen button
    // to the row.
    QWidget *hoja = dialogo.pagina(QStringLiteral("Reingreso"));
    auto *caja = new QGroupBox(hoja);
    caja->setObjectName(QStringLiteral("EV_M_TVAC"));
    auto *fila = new QHBoxLayout(caja);
    fila->setContentsMargins(6, 2, 6, 2);
    auto *grupo = new QButtonGroup(caja);
    const QString textos[] = {QStringLiteral("Saldar en Cero"), QStringLiteral("Saldar a la Baja")};
    for (int i = 0; i < 2; ++i) {
        auto *opcion = new QRadioButton(textos[i], caja);
        opcion->setObjectName(QStringLiteral("EV_M_TVAC_%1").arg(i));
        // The button's id in the group is the very value stored in the field, so no conversion is
        // needed in either direction.
        grupo->addButton(opcion, i);
        fila->addWidget(opcion);
    }
    fila->addStretch(1);
    if (auto *forma = qobject_cast<QFormLayout *>(hoja->layout())) {
        forma->addRow(QString(), caja);
    }
    const auto muestra = [&dialogo, grupo] {
        const ClientDataSet *ds = dialogo.tabla();
        // Without a row the type is -1, which is no button's id, so both buttons end up unchecked.
        // A stored value other than 0 or 1 has the same effect.
        const int tipo = ds != nullptr && ds->isActive() && !ds->isEmpty()
                             ? ds->field(QStringLiteral("EV_M_TVAC")).asInteger()
                             : -1;
        const QSignalBlocker quieto(grupo);
        // Exclusive groups keep one button checked: the choice is shown without that rule.
        grupo->setExclusive(false);
        for (QAbstractButton *b : grupo->buttons()) {
            b->setChecked(grupo->id(b) == tipo);
        }
        grupo->setExclusive(true);
    };
    QObject::connect(dialogo.dataSource(), &DataSource::dataChanged, caja, [muestra](const Field *campo) {
        // Answers to a change of row and to a change of this field; changes to other fields leave
        // the buttons alone.
        if (campo == nullptr || campo->fieldName() == QLatin1String("EV_M_TVAC")) {
            muestra();
        }
    });
    // idClicked comes from the user's click and not from the setChecked calls in muestra, so
    // showing a row does not write to it.
    QObject::connect(grupo, &QButtonGroup::idClicked, caja, [&dialogo, muestra](int id) {
        atrapaError(captionDeForma(&dialogo), [&dialogo, &muestra, id] {
            ClientDataSet *ds = dialogo.tabla();
            if (ds == nullptr || !ds->isActive() || ds->isEmpty() ||
                ds->field(QStringLiteral("EV_M_TVAC")).asInteger() == id) {
                return;
            }
            if (!ds->isEditing()) {
                dialogo.doEdit();
            }
            if (ds->isEditing()) {
                ds->field(QStringLiteral("EV_M_TVAC")).setAsInteger(id);
            }
            // Runs whether or not the write took place. If the edit was refused, the button that
            // was clicked goes back to the value the row still holds.
            muestra();
        });
    });
    return caja;
}

// "Antigüedad de:" holds both ends of the range on one row, with "a" between them and "Días" after.
void eventosRangoAntiguedad(EditaTabla &dialogo)
{
    // The two ends are created as separate rows of a form. This takes both rows out and puts back
    // one, whose field is a box with the two edits and their words. The edits themselves are kept,
    // so pointers to them stay valid.
    QWidget *inicio = dialogo.control(QStringLiteral("EV_ANT_INI"));
    QWidget *fin = dialogo.control(QStringLiteral("EV_ANT_FIN"));
    for (QFormLayout *forma : dialogo.areaEdicion()->findChildren<QFormLayout *>()) {
        int renglon = -1;
        QFormLayout::ItemRole papel = QFormLayout::FieldRole;
        forma->getWidgetPosition(fin, &renglon, &papel);
        // getWidgetPosition sets the row to -1 when the form does not hold the widget, so the
        // search goes on to the next form.
        if (renglon < 0) {
            continue;
        }
        // takeRow removes the row without destroying its widgets. The second row's own label is no
        // longer wanted and is deleted here; deleting the layout items does not delete the widgets
        // they pointed to, so the end's edit survives.
        const QFormLayout::TakeRowResult quitado = forma->takeRow(renglon);
        if (quitado.labelItem != nullptr) {
            delete quitado.labelItem->widget();
        }
        delete quitado.labelItem;
        delete quitado.fieldItem;
        int fila = -1;
        // The first row is looked up after the other was removed, so its number is right whichever
        // came first. With the start in row 1 and the end in row 2, row 2 is taken, then row 1,
        // and the box goes in at 1.
        forma->getWidgetPosition(inicio, &fila, &papel);
        const QFormLayout::TakeRowResult primero = forma->takeRow(fila);
        QWidget *etiqueta = primero.labelItem != nullptr ? primero.labelItem->widget() : nullptr;
        delete primero.labelItem;
        delete primero.fieldItem;
        auto *caja = new QWidget(inicio->parentWidget());
        auto *h = new QHBoxLayout(caja);
        h->setContentsMargins(0, 0, 0, 0);
        inicio->setMaximumWidth(90);
        fin->setMaximumWidth(90);
        // Adding the edits to this layout makes the box their parent, so they are shown and freed
        // with it.
        h->addWidget(inicio);
        h->addWidget(new QLabel(QStringLiteral("a"), caja));
        h->addWidget(fin);
        h->addWidget(new QLabel(QString::fromUtf8("Días"), caja));
        h->addStretch(1);
        // Inserted at the row just vacated and with its original label, so the rows below keep
        // their order.
        forma->insertRow(fila, etiqueta, caja);
        return;
    }
}

EditaTabla *foliosCreaEventos(DmCatalogos &dm)
{
    using T = TipoControlTabla;
    // The fields are listed in the order of the pages. Fields with the same grupo text belong
    // together, and the single space used for the payroll type is a group with a blank title.
    std::vector<CampoTabla> campos = {
        {"EV_CODIGO", "Código:", T::Codigo},
        {"EV_DESCRIP", "Descripción:", T::Texto},
        {"EV_ACTIVO", "Activo:", T::Check},
        {.campo = "EV_PRIORID",
         .etiqueta = "Prioridad:",
         .tipo = T::Lista,
         .lista = ListasFijas::lfNivelUsuario},
        {.campo = "EV_INCLUYE",
         .etiqueta = "Incluye:",
         .tipo = T::Lista,
         .lista = ListasFijas::lfIncluyeEvento,
         .pagina = "Filtros"},
        {.campo = "EV_ANT_INI",
         .etiqueta = "Antigüedad de:",
         .tipo = T::Numero,
         .mascara = MascaraNumerica::mnDias,
         .pagina = "Filtros"},
        {.campo = "EV_ANT_FIN",
         .etiqueta = "a",
         .tipo = T::Numero,
         .mascara = MascaraNumerica::mnDias,
         .pagina = "Filtros"},
        {.campo = "EV_FILTRO", .etiqueta = "Filtro:", .tipo = T::Memo, .pagina = "Filtros"},
        {.campo = "EV_QUERY",
         .etiqueta = "Condición:",
         .tipo = T::Lookup,
         .lookup = "cdsCondiciones",
         .pagina = "Filtros"},
        {.campo = "EV_PUESTO",
         .etiqueta = "Puesto:",
         .tipo = T::Lookup,
         .lookup = "cdsPuestos",
         .pagina = "Cambios"},
        {.campo = "EV_CLASIFI",
         .etiqueta = "Clasificación:",
         .tipo = T::Lookup,
         .lookup = "cdsClasifi",
         .pagina = "Cambios"},
        {.campo = "EV_TABLASS",
         .etiqueta = "Tabla de Prestaciones:",
         .tipo = T::Lookup,
         .lookup = "cdsSSocial",
         .pagina = "Cambios"},
        {.campo = "EV_KARDEX",
         .etiqueta = "Kardex General:",
         .tipo = T::Lookup,
         .lookup = "cdsMovKardex",
         .pagina = "Cambios"},
        {.campo = "EV_TURNO",
         .etiqueta = "Turno:",
         .tipo = T::Lookup,
         .lookup = "cdsTurnos",
         .pagina = "Cambios"},
        {.campo = "EV_CAMBNOM",
         .etiqueta = "Cambio Tipo de Nómina",
         .tipo = T::Check,
         .pagina = "Cambios",
         .grupo = " "},
        {.campo = "EV_TIPNOM",
         .etiqueta = "Tipo de Nómina:",
         .tipo = T::Lista,
         .lista = ListasFijas::lfTipoPeriodo,
         .pagina = "Cambios",
         .grupo = " "},
        {.campo = "EV_CONTRAT",
         .etiqueta = "Tipo de Contrato:",
         .tipo = T::Lookup,
         .lookup = "cdsContratos",
         .pagina = "Cambios",
         .grupo = "Renovación de Contrato"},
        {.campo = "EV_FEC_CON",
         .etiqueta = "Renovar a la Fecha de Vencimiento:",
         .tipo = T::Check,
         .pagina = "Cambios",
         .grupo = "Renovación de Contrato"},
    };
    // Static, so the showing function further down can still use the names after this builder has
    // returned.
    static const char *const kNiveles[] = {"EV_NIVEL1", "EV_NIVEL2", "EV_NIVEL3", "EV_NIVEL4", "EV_NIVEL5",
                                           "EV_NIVEL6", "EV_NIVEL7", "EV_NIVEL8", "EV_NIVEL9"};
    static const char *const kEtiquetasNivel[] = {
        "Nivel1:", "Nivel2:", "Nivel3:", "Nivel4:", "Nivel5:", "Nivel6:", "Nivel7:", "Nivel8:", "Nivel9:"};
    static const char *const kLookupsNivel[] = {"cdsNivel1", "cdsNivel2", "cdsNivel3",
                                                "cdsNivel4", "cdsNivel5", "cdsNivel6",
                                                "cdsNivel7", "cdsNivel8", "cdsNivel9"};
    // Fields are created for all nine levels, whatever the company uses. How many are visible is
    // decided each time the dialog shows.
    for (int i = 0; i < kEventosNiveles; ++i) {
        campos.push_back({.campo = kNiveles[i],
                          .etiqueta = kEtiquetasNivel[i],
                          .tipo = T::Lookup,
                          .lookup = kLookupsNivel[i],
                          .pagina = "Area"});
    }
    campos.push_back(
        {.campo = "EV_TABULA", .etiqueta = "Cambiar Tabulador:", .tipo = T::Check, .pagina = "Salarios"});
    campos.push_back({.campo = "EV_AUTOSAL",
                      .etiqueta = "Salario por Tabulador:",
                      .tipo = T::Check,
                      .pagina = "Salarios"});
    campos.push_back(
        {.campo = "EV_SALARIO", .etiqueta = "Fórmula para Salario:", .tipo = T::Memo, .pagina = "Salarios"});
    static const char *const kOtras[] = {"EV_OTRAS_1", "EV_OTRAS_2", "EV_OTRAS_3", "EV_OTRAS_4",
                                         "EV_OTRAS_5"};
    static const char *const kEtiquetasOtras[] = {
        "Percepción Fija # 1:", "Percepción Fija # 2:", "Percepción Fija # 3:", "Percepción Fija # 4:",
        "Percepción Fija # 5:"};
    // The five fixed perceptions differ only in field and label; they choose from the same
    // cdsOtrasPer catalogue.
    for (int i = 0; i < 5; ++i) {
        campos.push_back({.campo = kOtras[i],
                          .etiqueta = kEtiquetasOtras[i],
                          .tipo = T::Lookup,
                          .lookup = "cdsOtrasPer",
                          .pagina = "Salarios"});
    }
    campos.push_back({.campo = "EV_BAJA", .etiqueta = "Generar Baja:", .tipo = T::Check, .pagina = "Baja"});
    campos.push_back(
        {.campo = "EV_FEC_BSS", .etiqueta = "Baja ante IMSS:", .tipo = T::Fecha, .pagina = "Baja"});
    campos.push_back({.campo = "EV_MOT_BAJ",
                      .etiqueta = "Motivo de Baja:",
                      .tipo = T::Lookup,
                      .lookup = "cdsMotivoBaja",
                      .pagina = "Baja"});
    // The grupo text of these three fields is also the name under which the rules look for the
    // group box. Changing it here means changing it there too.
    campos.push_back({.campo = "EV_NOMYEAR",
                      .etiqueta = "Año:",
                      .tipo = T::Numero,
                      .mascara = MascaraNumerica::mnDias,
                      .pagina = "Baja",
                      .grupo = "Ultima Nómina"});
    campos.push_back({.campo = "EV_NOMTIPO",
                      .etiqueta = "Tipo:",
                      .tipo = T::Lista,
                      .lista = ListasFijas::lfTipoPeriodo,
                      .pagina = "Baja",
                      .grupo = "Ultima Nómina"});
    campos.push_back({.campo = "EV_NOMNUME",
                      .etiqueta = "Número:",
                      .tipo = T::Numero,
                      .mascara = MascaraNumerica::mnDias,
                      .pagina = "Baja",
                      .grupo = "Ultima Nómina"});
    campos.push_back(
        {.campo = "EV_ALTA", .etiqueta = "Generar Reingreso:", .tipo = T::Check, .pagina = "Reingreso"});
    campos.push_back({.campo = "EV_PATRON",
                      .etiqueta = "Registro Patronal:",
                      .tipo = T::Lookup,
                      .lookup = "cdsRPatron",
                      .pagina = "Reingreso"});
    campos.push_back({.campo = "EV_M_ANTIG",
                      .etiqueta = "Conservar antigüedad:",
                      .tipo = T::Check,
                      .pagina = "Reingreso"});
    campos.push_back({.campo = "EV_M_SVAC",
                      .etiqueta = "Saldar Vacaciones pendientes",
                      .tipo = T::Check,
                      .pagina = "Reingreso"});
    // A list field without a list of its own: its entries come from eventosCamposModificables, set
    // in the rules below.
    campos.push_back(
        {.campo = "EV_CAMPO", .etiqueta = "Campo a Modificar:", .tipo = T::Lista, .pagina = "Adicionales"});
    campos.push_back(
        {.campo = "EV_FORMULA", .etiqueta = "Expresión:", .tipo = T::Memo, .pagina = "Adicionales"});

    ConfigEdicionTabla config{
        .caption = kEventosCaption,
        .ayuda = kEventosAyuda,
        .campos = std::move(campos),
        .alto = 470,
        .paginas = {"Filtros", "Cambios", "Area", "Salarios", "Baja", "Reingreso", "Adicionales"},
        .ancho = 600};
    // The order inside matters: the memos and the combo are finished first, then the widgets the
    // rules depend on are built or found, and only after that is ReglasEventos made and connected.
    config.reglas = [&dm](EditaTabla &dialogo) {
        const QString hint = QString::fromUtf8(kEventosHint);
        for (const auto &[campo, boton] : {std::pair{"EV_FILTRO", "bFormulaFiltro"},
                                           {"EV_SALARIO", "bFormulaSalario"},
                                           {"EV_FORMULA", "bFormula"}}) {
            if (auto *memo = qobject_cast<MemoTabla *>(dialogo.control(QString::fromLatin1(campo)))) {
                // Limits what can be typed in each of the three memos to 255 characters.
                memo->setMaxLength(255);
                memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            }
            foliosBotonFormula(dialogo, QString::fromLatin1(campo), QString::fromLatin1(boton), QString(),
                               hint, kEventosEntidad);
        }
        if (auto *campo = qobject_cast<VelaDBKeyCombo *>(dialogo.control(QStringLiteral("EV_CAMPO")))) {
            // The keys are field names such as CB_SEXO, so the combo must not treat them as
            // numbers. This is set before the list is loaded.
            campo->setLlaveNumerica(false);
            campo->setLista(eventosCamposModificables());
            // The combo names an entry by its key; the blank key's entry is named here.
            campo->setItemText(0, QStringLiteral("< Ninguno >"));
            campo->setMaxVisibleItems(16);
        }
        eventosRangoAntiguedad(dialogo);
        QWidget *tipoVacaciones = eventosTipoVacaciones(dialogo);
        // Found by object name, which has to match the grupo text of the EV_NOM fields.
        // ReglasEventos enables and disables this box directly, so the search must succeed.
        QWidget *ultimaNomina = dialogo.findChild<QGroupBox *>(QString::fromUtf8("Ultima Nómina"));
        // Shared ownership keeps the rules alive after this function ends: the data handler and
        // the showing function each hold a copy.
        auto reglas = std::make_shared<ReglasEventos>(dm, dialogo, ultimaNomina, tipoVacaciones);
        // A box's change re-runs its rules; a change of row runs every rule again, without
        // touching the termination date.
        QObject::connect(
            dialogo.dataSource(), &DataSource::dataChanged, &dialogo, [&dialogo, reglas](const Field *campo) {
                if (qobject_cast<EditaTabla *>(static_cast<QObject *>(&dialogo)) == nullptr) {
                    // As with the folios, the cast fails while the dialog is being destroyed, and
                    // the rules must not reach its controls then.
                    return;
                }
                if (campo == nullptr) {
                    reglas->todas(false);
                    return;
                }
                const QString nombre = campo->fieldName();
                if (nombre == QLatin1String("EV_ALTA")) {
                    reglas->reingreso();
                } else if (nombre == QLatin1String("EV_BAJA")) {
                    // The only field change that may also write the date. A notice for EV_FEC_BSS
                    // itself matches none of these names, so writing the date does not start the
                    // rule again.
                    reglas->baja(true);
                } else if (nombre == QLatin1String("EV_TABULA")) {
                    reglas->tabulador();
                } else if (nombre == QLatin1String("EV_CAMBNOM")) {
                    reglas->tipoNomina();
                } else if (nombre == QLatin1String("EV_CONTRAT")) {
                    reglas->contrato();
                } else if (nombre == QLatin1String("EV_M_ANTIG") || nombre == QLatin1String("EV_M_SVAC")) {
                    // Either box affects the end of the chain, so both names lead to the same
                    // rule, which works out both states again.
                    reglas->vacaciones();
                }
            });
        dialogo.alMostrar = [&dm, &dialogo, reglas] {
            const SesionEventosReglas &sesion = sesionEventosReglas(dm);
            // Limited to the nine levels that have controls; without the session's function the
            // count is 0 and the levels are hidden. With 3, EV_NIVEL1 to EV_NIVEL3 show and the
            // other six are hidden together with their labels.
            const int niveles = sesion.numNiveles ? std::min(sesion.numNiveles(), kEventosNiveles) : 0;
            for (int i = 0; i < kEventosNiveles; ++i) {
                const QString campo = QString::fromLatin1(kNiveles[i]);
                const bool visible = i < niveles;
                if (QWidget *c = dialogo.control(campo)) {
                    c->setVisible(visible);
                }
                if (QLabel *l = dialogo.etiqueta(campo)) {
                    l->setVisible(visible);
                    if (visible && sesion.nombreNivel) {
                        // The session numbers the levels from 1 while the loop counts from 0.
                        // Without a name function the label keeps its default, such as "Nivel1:".
                        l->setText(sesion.nombreNivel(i + 1) + QLatin1Char(':'));
                    }
                }
            }
            // The only full run that may fill or empty the termination date, so opening the dialog
            // on a row whose box and date disagree can put that row in edit.
            reglas->todas(true);
        };
    };
    // The lookups set by foliosConfig are replaced just below, so the config is completed first;
    // the other way round foliosConfig would overwrite the function given here.
    ConfigEdicionTabla completa = foliosConfig(dm, Cds::Eventos, std::move(config));
    // The kardex movements, the termination reasons and the levels are the tables module's.
    completa.lookups = [&dm](const QString &nombre) -> VelaLookupDataSet * {
        // The module's own catalogues come first; only a name it does not know goes on to the
        // session's tables. With neither, the result is null.
        if (VelaLookupDataSet *propio = dm.lookup(nombre)) {
            return propio;
        }
        const SesionEventosReglas &sesion = sesionEventosReglas(dm);
        return sesion.lookupTablas ? sesion.lookupTablas(nombre) : nullptr;
    };
    auto *dialogo = new EditaTabla(std::move(completa));
    dialogo->setFirstControl(dialogo->control(QStringLiteral("EV_CODIGO")));
    foliosAnchos(*dialogo, {{"EV_CODIGO", 110}, {"EV_NOMYEAR", 80}, {"EV_NOMNUME", 80}});
    return dialogo;
}

} // namespace

// The page keeps the order in m_items and shows it in the list widget. Row i of the widget is
// element i of the vector, so each change is made to both. Nothing is saved from here: the dialog
// takes items() when it writes the record.
OrdenFoliosPagina::OrdenFoliosPagina(DmCatalogos &dm, EditaTabla &dialogo, QWidget *parent)
    : QWidget(parent)
    , m_dm(dm)
    , m_dialogo(dialogo)
{
    setObjectName(QStringLiteral("PaginaOrden"));
    auto *rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(0, 0, 0, 0);
    m_lista = new QListWidget(this);
    m_lista->setObjectName(QStringLiteral("LbOrden"));
    rejilla->addWidget(m_lista, 0, 0, 4, 1);
    m_sube = new QPushButton(QStringLiteral("▲"), this);
    m_sube->setObjectName(QStringLiteral("BSubeOrden"));
    m_sube->setToolTip(QStringLiteral("Subir"));
    m_baja = new QPushButton(QStringLiteral("▼"), this);
    m_baja->setObjectName(QStringLiteral("BBajaOrden"));
    m_baja->setToolTip(QStringLiteral("Bajar"));
    m_agrega = new QPushButton(QStringLiteral("&Agregar"), this);
    m_agrega->setObjectName(QStringLiteral("BAgregaOrden"));
    m_borra = new QPushButton(QStringLiteral("&Borrar"), this);
    m_borra->setObjectName(QStringLiteral("BBorraOrden"));
    rejilla->addWidget(m_sube, 0, 1);
    rejilla->addWidget(m_baja, 1, 1);
    rejilla->addWidget(m_agrega, 2, 1);
    rejilla->addWidget(m_borra, 3, 1);
    auto *formula = new QLabel(QString::fromUtf8("Fórmula:"), this);
    m_formula = new QLineEdit(this);
    m_formula->setObjectName(QStringLiteral("EFormulaOrden"));
    m_formula->setReadOnly(true);
    rejilla->addWidget(formula, 4, 0, 1, 2);
    rejilla->addWidget(m_formula, 5, 0, 1, 2);
    auto *grupo = new QGroupBox(QStringLiteral("Orden"), this);
    grupo->setObjectName(QStringLiteral("RGOrden"));
    auto *radios = new QHBoxLayout(grupo);
    m_orden = new QButtonGroup(grupo);
    int id = 0;
    for (const char *texto : {"Ascendente", "Descendente"}) {
        auto *r = new QRadioButton(QString::fromLatin1(texto), grupo);
        r->setObjectName(QString::fromLatin1(texto));
        // The ids follow the order of the texts, 0 for ascending and 1 for descending, and are the
        // values stored in direccionOrden.
        m_orden->addButton(r, id++);
        radios->addWidget(r);
    }
    m_grupoOrden = grupo;
    rejilla->addWidget(grupo, 6, 0, 1, 2);
    rejilla->setColumnStretch(0, 1);

    connect(m_lista, &QListWidget::currentRowChanged, this, &OrdenFoliosPagina::alSeleccionar);
    connect(m_orden, &QButtonGroup::idClicked, this,
            [this](int d) { atrapaError(captionDeForma(this), [this, d] { ponDireccion(d); }); });
    connect(m_sube, &QPushButton::clicked, this, enSlot(this, [this] { mueve(-1); }));
    connect(m_baja, &QPushButton::clicked, this, enSlot(this, [this] { mueve(1); }));
    connect(m_agrega, &QPushButton::clicked, this, enSlot(this, [this] { agrega(); }));
    connect(m_borra, &QPushButton::clicked, this, enSlot(this, [this] { borra(); }));
    // With no lines loaded yet this leaves only the add button usable.
    habilita();
}

// The vector is replaced before the widget is refilled, so for a moment the two do not match.
// m_mostrando makes alSeleccionar ignore the selection changes that clearing and adding cause; the
// first line is selected once both agree.
void OrdenFoliosPagina::carga()
{
    m_items = folios::cargaOrdenFolio(m_dm);
    m_mostrando = true;
    m_lista->clear();
    for (const OrdenFolio &o : m_items) {
        m_lista->addItem(o.titulo);
    }
    m_mostrando = false;
    selecciona(0);
}

void OrdenFoliosPagina::limpia()
{
    m_items.clear();
    m_mostrando = true;
    m_lista->clear();
    m_mostrando = false;
    // Called directly, since the list's own signals were ignored while it was being cleared. It
    // empties the formula and disables the buttons.
    alSeleccionar();
}

void OrdenFoliosPagina::selecciona(int indice)
{
    if (m_items.empty()) {
        alSeleccionar();
        return;
    }
    // The index is held within the list: after deleting the last of three lines, index 2 becomes
    // 1. alSeleccionar is called as well because setCurrentRow emits nothing when that row is
    // already the current one, although its content may have changed.
    m_lista->setCurrentRow(std::clamp(indice, 0, int(m_items.size()) - 1));
    alSeleccionar();
}

void OrdenFoliosPagina::alSeleccionar()
{
    if (m_mostrando) {
        return;
    }
    const int i = m_lista->currentRow();
    if (i >= 0 && i < int(m_items.size())) {
        m_formula->setText(m_items[std::size_t(i)].formula);
        // Keeps the group silent while the button is set from the line. A direction other than 0
        // is shown as descending.
        const QSignalBlocker sinClick(m_orden);
        m_orden->button(m_items[std::size_t(i)].direccionOrden != 0 ? 1 : 0)->setChecked(true);
    } else {
        m_formula->clear();
    }
    habilita();
}

void OrdenFoliosPagina::habilita()
{
    const bool hay = !m_items.empty();
    m_grupoOrden->setEnabled(hay);
    m_borra->setEnabled(hay);
    // The first line cannot go up nor the last one down. With three lines, row 0 enables only the
    // down button, row 1 both, and row 2 only the up button, as 2 + 1 is not below 3.
    m_sube->setEnabled(hay && m_lista->currentRow() > 0);
    m_baja->setEnabled(hay && m_lista->currentRow() + 1 < int(m_items.size()));
}

bool OrdenFoliosPagina::ponEnEdicion()
{
    return foliosEnEdicion(m_dialogo);
}

void OrdenFoliosPagina::ponDireccion(int direccion)
{
    const int i = m_lista->currentRow();
    if (i < 0 || i >= int(m_items.size()) || !ponEnEdicion()) {
        // The click has already moved the radio. When there is no line or the record cannot be
        // edited, the selection is shown again, which brings the radio back to the line's own
        // direction.
        alSeleccionar();
        return;
    }
    m_items[std::size_t(i)].direccionOrden = direccion;
}

// Exchanges a line with its neighbour: row 2 with a step of -1 changes places with row 1. The
// limits are tested before asking for edit, so a move past either end does not open the record.
// Only the two texts are rewritten, and the selection follows the moved line.
void OrdenFoliosPagina::mueve(int paso)
{
    const int i = m_lista->currentRow();
    const int j = i + paso;
    if (i < 0 || j < 0 || j >= int(m_items.size()) || !ponEnEdicion()) {
        return;
    }
    std::swap(m_items[std::size_t(i)], m_items[std::size_t(j)]);
    m_mostrando = true;
    m_lista->item(i)->setText(m_items[std::size_t(i)].titulo);
    m_lista->item(j)->setText(m_items[std::size_t(j)].titulo);
    m_mostrando = false;
    selecciona(j);
}

void OrdenFoliosPagina::agrega()
{
    const auto &elige = m_dm.estado<EstadoEdicionFolios>().elige;
    // The function set through fijaEligeCampoFolios has priority. Either source returns nothing
    // when no field was chosen, and the list then stays as it was.
    const std::optional<OrdenFolio> campo =
        elige ? elige(kFoliosEntidad) : eligeDelDiccionario(kFoliosEntidad);
    if (!campo) {
        return;
    }
    for (const OrdenFolio &o : m_items) {
        // A field may appear once in the order. Formulas are compared without regard to case, and
        // a repeated one is dropped without a message and without putting the record in edit.
        if (o.formula.compare(campo->formula, Qt::CaseInsensitive) == 0) {
            return;
        }
    }
    if (!ponEnEdicion()) {
        return;
    }
    // The new line goes at the end in both the vector and the widget and becomes the selected one.
    m_items.push_back(*campo);
    m_mostrando = true;
    m_lista->addItem(campo->titulo);
    m_mostrando = false;
    selecciona(int(m_items.size()) - 1);
}

std::optional<OrdenFolio> OrdenFoliosPagina::eligeDelDiccionario(int entidad) const
{
    // A context without a dictionary function, or one that gives null, means there is nothing to
    // choose from and counts as no choice.
    DmBaseDiccionario *dm = m_dm.contexto().diccionario ? m_dm.contexto().diccionario() : nullptr;
    if (dm == nullptr) {
        return std::nullopt;
    }
    const DiccionarioBusqueda diccionario(*dm);
    const DiccionRecord campo = buscaCampoDiccionario(diccionario, entidad, false, true);
    if (campo.vacio()) {
        return std::nullopt;
    }
    // The formula is the table and the field joined by a dot, the title is the dictionary's, and
    // direction 0 makes a new line ascending.
    return OrdenFolio{campo.tabla + u'.' + campo.nombre, campo.titulo, 0};
}

void OrdenFoliosPagina::borra()
{
    const int i = m_lista->currentRow();
    if (i < 0 || i >= int(m_items.size()) || !ponEnEdicion()) {
        return;
    }
    m_items.erase(m_items.begin() + i);
    m_mostrando = true;
    // takeItem removes the item from the list and hands over its ownership, so it has to be
    // deleted here.
    delete m_lista->takeItem(i);
    m_mostrando = false;
    // The same index now belongs to the line that followed the deleted one; if the last line was
    // deleted, selecciona falls back to the new last one.
    selecciona(i);
    // selecciona has just updated the group, so its state tells whether lines remain. If so the
    // focus goes to the checked direction, or to the list when none is checked; with no lines left
    // it goes to the add button.
    if (m_grupoOrden->isEnabled()) {
        m_orden->checkedButton() != nullptr ? m_orden->checkedButton()->setFocus() : m_lista->setFocus();
    } else {
        m_agrega->setFocus();
    }
}

void fijaEligeCampoFolios(DmCatalogos &dm, std::function<std::optional<OrdenFolio>(int entidad)> elige)
{
    // Replaces the function set before; passing an empty one brings back the search in the
    // dictionary.
    dm.estado<EstadoEdicionFolios>().elige = std::move(elige);
}

// The names are compared with those of the catalogues' descriptors, so they are not repeated here.
// Only the builder that matches runs, and another name gives nullptr. A further catalogue needs
// its builder and a row in this table.
QDialog *creaEdicionFoliosEventos(DmCatalogos &dm, const QString &dataSet)
{
    const struct
    {
        Cds cds;
        EditaTabla *(*crea)(DmCatalogos &);
    } dialogos[] = {
        {Cds::Folios, &foliosCreaFolios},
        {Cds::AccReglas, &foliosCreaAccReglas},
        {Cds::Establecimientos, &foliosCreaEstablecimientos},
        {Cds::TiposPoliza, &foliosCreaTiposPoliza},
        {Cds::Eventos, &foliosCreaEventos},
    };
    for (const auto &d : dialogos) {
        if (dataSet == QLatin1String(descriptorCatalogo(d.cds).dataSet)) {
            return d.crea(dm);
        }
    }
    return nullptr;
}

} // namespace cardo
