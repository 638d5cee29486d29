#include "catalogos/widgets/ediciones_folios.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/razones_sociales.h"
#include "catalogos/widgets/edita_nom_params.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "server_api/catalogos/catalogos_numeros.h"
#include "ui/search/busca_campos.h"
#include "ui/search/construye_formula.h"
#include "ui/search/diccionario_busqueda.h"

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
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kFoliosCaption = "Folios de Recibos";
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
    return ds->isEditing();
}

// A formula of the row edited with the formula builder, the memo's text and cursor as its start.
void foliosEditaFormula(EditaTabla &dialogo, const QString &campo, int entidad)
{
    auto *memo = qobject_cast<QPlainTextEdit *>(dialogo.control(campo));
    if (memo == nullptr || !foliosEnEdicion(dialogo)) {
        return;
    }
    const QString formula =
        construyeFormula(entidad, memo->toPlainText(), memo->textCursor().position(), kFoliosEvaluador);
    dialogo.tabla()->field(campo).setAsString(formula);
}

// The formula button of a memo, at the memo's right in its row of the form.
QAbstractButton *foliosBotonFormula(EditaTabla &dialogo, const QString &campo, const QString &nombre,
                                    const QString &texto, const QString &hint, int entidad)
{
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
    QObject::connect(boton, &QAbstractButton::clicked, &dialogo, enSlot(&dialogo, [&dialogo, campo, entidad] {
                         foliosEditaFormula(dialogo, campo, entidad);
                     }));
    return boton;
}

// Codes and numbers take the width of what they hold, not the dialog's.
void foliosAnchos(EditaTabla &dialogo, std::initializer_list<std::pair<const char *, int>> anchos)
{
    for (const auto &[campo, ancho] : anchos) {
        if (QWidget *c = dialogo.control(QString::fromLatin1(campo))) {
            c->setMaximumWidth(ancho);
        }
    }
}

ConfigEdicionTabla foliosConfig(DmCatalogos &dm, Cds cds, ConfigEdicionTabla config)
{
    const DescriptorCatalogo &d = descriptorCatalogo(cds);
    config.dataSet = d.dataSet;
    config.tabla = d.numero;
    if (config.derecho == 0) {
        config.derecho = d.derecho;
    }
    config.fuente = [&dm](const QString &nombre) -> VelaClientDataSet * { return dm.dataSet(nombre); };
    config.lookups = [&dm](const QString &nombre) -> VelaLookupDataSet * {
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
    config.reglas = [&dm](EditaTabla &dialogo) {
        foliosBotonFormula(dialogo, QStringLiteral("FL_MONTO"), QStringLiteral("bFormula"), QString(),
                           QString::fromUtf8(kFoliosHintFormula), kFoliosEntidad);
        foliosBotonFormula(dialogo, QStringLiteral("FL_FILTRO"), QStringLiteral("BFormulaFiltro"),
                           QString::fromUtf8(kFoliosConstructor), QString::fromUtf8(kFoliosHintFormula),
                           kFoliosEntidad);
        QWidget *hoja = dialogo.pagina(QStringLiteral("Orden"));
        auto *orden = new OrdenFoliosPagina(dm, dialogo, hoja);
        if (auto *forma = qobject_cast<QFormLayout *>(hoja->layout())) {
            forma->addRow(orden);
        }
        // The denomination counts only for repeated receipts.
        const auto repite = [&dialogo] {
            VelaClientDataSet *ds = dialogo.tabla();
            const bool on = ds != nullptr && ds->isActive() && !ds->isEmpty() &&
                            ds->field(QStringLiteral("FL_REPITE")).asString() == QLatin1String("S");
            dialogo.habilitaCampo(QStringLiteral("FL_MONEDA"), on);
        };
        QObject::connect(dialogo.dataSource(), &DataSource::dataChanged, &dialogo,
                         [repite, orden, &dialogo](const Field *campo) {
                             // The base's data source speaks last while the dialog is being freed.
                             if (qobject_cast<EditaTabla *>(static_cast<QObject *>(&dialogo)) == nullptr) {
                                 return;
                             }
                             repite();
                             VelaClientDataSet *ds = dialogo.tabla();
                             if (campo == nullptr && ds != nullptr && !ds->isEditing()) {
                                 orden->carga();
                             }
                         });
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
            folios::agregaOrdenFolio(dm, f.field(QStringLiteral("FL_CODIGO")).asInteger(), items);
            return true;
        };
        QObject::connect(&dialogo, &QDialog::finished, orden, &OrdenFoliosPagina::limpia);
    };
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

} // namespace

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
    habilita();
}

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
    alSeleccionar();
}

void OrdenFoliosPagina::selecciona(int indice)
{
    if (m_items.empty()) {
        alSeleccionar();
        return;
    }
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
        alSeleccionar();
        return;
    }
    m_items[std::size_t(i)].direccionOrden = direccion;
}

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
    const std::optional<OrdenFolio> campo =
        elige ? elige(kFoliosEntidad) : eligeDelDiccionario(kFoliosEntidad);
    if (!campo) {
        return;
    }
    for (const OrdenFolio &o : m_items) {
        if (o.formula.compare(campo->formula, Qt::CaseInsensitive) == 0) {
            return;
        }
    }
    if (!ponEnEdicion()) {
        return;
    }
    m_items.push_back(*campo);
    m_mostrando = true;
    m_lista->addItem(campo->titulo);
    m_mostrando = false;
    selecciona(int(m_items.size()) - 1);
}

std::optional<OrdenFolio> OrdenFoliosPagina::eligeDelDiccionario(int entidad) const
{
    const DiccionarioBusqueda diccionario(m_dm.empresa());
    const DiccionRecord campo = buscaCampoDiccionario(diccionario, entidad, false, true);
    if (campo.vacio()) {
        return std::nullopt;
    }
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
    delete m_lista->takeItem(i);
    m_mostrando = false;
    selecciona(i);
    if (m_grupoOrden->isEnabled()) {
        m_orden->checkedButton() != nullptr ? m_orden->checkedButton()->setFocus() : m_lista->setFocus();
    } else {
        m_agrega->setFocus();
    }
}

void fijaEligeCampoFolios(DmCatalogos &dm, std::function<std::optional<OrdenFolio>(int entidad)> elige)
{
    dm.estado<EstadoEdicionFolios>().elige = std::move(elige);
}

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
    };
    for (const auto &d : dialogos) {
        if (dataSet == QLatin1String(descriptorCatalogo(d.cds).dataSet)) {
            return d.crea(dm);
        }
    }
    return nullptr;
}

} // namespace cardo
