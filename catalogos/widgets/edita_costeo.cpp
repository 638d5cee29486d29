#include "catalogos/widgets/edita_costeo.h"

#include "catalogos/dm_catalogos.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/barra_edicion.h"
#include "ui/search/buscador.h"
#include "ui/tablas/check_tabla.h"
#include "ui/tablas/enlaza_controles.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>

namespace cardo {

namespace {

const QString kCosteoGruposCaption = QStringLiteral("Grupos de Costeo");
const QString kCosteoGruposBusca = QStringLiteral("Grupo de Costeo");
const QString kCosteoCriteriosCaption = QStringLiteral("Criterios de Costeo");
const QString kCosteoConceptosCaption = QString::fromUtf8("Edición de Conceptos de Costeo");
const QString kCosteoFaltaPar =
    QStringLiteral("Para agregar un Concepto es necesario indicar el Grupo y el Criterio.");
const char *const kCosteoTextoPercepciones = "Percepciones y Prestaciones: ";
const char *const kCosteoTextoDeducciones = "Deducciones y Obligaciones de la Empresa: ";
const char *const kCosteoTextoOtros = "Cálculo Temporal, De Captura y Resultados: ";

// A group's code is typed in upper case.
class CosteoMayusculas final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

EditCosteoCatalogo::EditCosteoCatalogo(DmCatalogos &dm, Cds cds, const QString &caption, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
    , m_cds(cds)
{
    const DescriptorCatalogo &d = descriptorCatalogo(cds);
    setObjectName(QStringLiteral("Edit") + QString::fromLatin1(d.dataSet).mid(3));
    setWindowTitle(caption);
    setIndexDerechos(d.derecho);
    setProperty("helpCtx", d.ayuda);
    auto *forma = new QFormLayout(areaEdicion());
    forma->setContentsMargins(12, 8, 12, 8);
    QWidget *codigo = nullptr;
    if (cds == Cds::CosteoGrupos) {
        auto *edit = new VelaDBEdit(areaEdicion());
        edit->setValidator(new CosteoMayusculas(edit));
        codigo = edit;
    } else {
        auto *numero = new VelaDBNumero(areaEdicion());
        numero->setMascaraNumerica(MascaraNumerica::mnDias);
        codigo = numero;
    }
    codigo->setObjectName(QString::fromLatin1(d.campoLlave));
    codigo->setMaximumWidth(110);
    forma->addRow(QString::fromUtf8("Código:"), codigo);
    m_controles.push_back(codigo);
    auto *nombre = new VelaDBEdit(areaEdicion());
    nombre->setObjectName(QString::fromLatin1(d.campoDescripcion));
    forma->addRow(QStringLiteral("Nombre:"), nombre);
    m_controles.push_back(nombre);
    auto *activo = new CheckTabla(QString(), areaEdicion());
    activo->setObjectName(QString::fromLatin1(d.campoActivo));
    forma->addRow(QStringLiteral("&Activo:"), activo);
    m_controles.push_back(activo);
    setFirstControl(codigo);
    resize(440, 220);
}

QWidget *EditCosteoCatalogo::control(const QString &campo) const
{
    for (QWidget *w : m_controles) {
        if (w->objectName() == campo) {
            return w;
        }
    }
    return nullptr;
}

void EditCosteoCatalogo::conectaDatos()
{
    VelaLookupDataSet &ds = m_dm.lookupDe(m_cds);
    ds.conectar();
    dataSource()->setDataSet(&ds);
    enlazaControlesPorNombre(m_controles, dataSource());
}

EditCosteoGrupos::EditCosteoGrupos(DmCatalogos &dm, QWidget *parent)
    : EditCosteoCatalogo(dm, Cds::CosteoGrupos, kCosteoGruposCaption, parent)
{}

void EditCosteoGrupos::doLookup()
{
    BaseEdicion::doLookup();
    buscaRegistro(QString::fromUtf8("Código"), kCosteoGruposBusca, QStringLiteral("GpoCostoCodigo"),
                  m_dm.cdsCosteoGrupos());
}

EditCosteoCriterios::EditCosteoCriterios(DmCatalogos &dm, QWidget *parent)
    : EditCosteoCatalogo(dm, Cds::CosteoCriterios, kCosteoCriteriosCaption, parent)
{}

void EditCosteoCriterios::doLookup()
{
    BaseEdicion::doLookup();
    buscaRegistroEntero(QString::fromUtf8("Código"), kCosteoCriteriosCaption, QStringLiteral("CritCostoID"),
                        m_dm.cdsCosteoCriterios());
}

EditCosteoCriteriosPorConcepto::EditCosteoCriteriosPorConcepto(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditCosteoCriteriosPorConcepto"));
    setWindowTitle(kCosteoConceptosCaption);
    setIndexDerechos(descriptorCatalogo(Cds::CosteoCriteriosPorConcepto).derecho);
    setProperty("helpCtx", descriptorCatalogo(Cds::CosteoCriteriosPorConcepto).ayuda);
    auto *forma = new QFormLayout(areaEdicion());
    forma->setContentsMargins(12, 8, 12, 8);
    for (const auto &[nombre, etiqueta] :
         {std::pair{"Grupo", "Grupo:"}, std::pair{"Criterio", "Criterio:"}}) {
        auto *l = new QLabel(areaEdicion());
        l->setObjectName(QString::fromLatin1(nombre));
        forma->addRow(QString::fromUtf8(etiqueta), l);
    }
    m_concepto = new VelaDBKeyLookup(areaEdicion());
    m_concepto->setObjectName(QStringLiteral("CO_NUMERO"));
    m_concepto->setWidthLlave(60);
    forma->addRow(QStringLiteral("Concepto:"), m_concepto);
    setFirstControl(m_concepto);
    for (QAction *a : {barra()->agregar(), barra()->imprimir(), barra()->imprimirForma(), barra()->exportar(),
                       barra()->cortar(), barra()->copiar(), barra()->pegar(), barra()->deshacer()}) {
        a->setVisible(false);
    }
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr) {
            muestraGrupoCriterio();
        }
    });
    resize(480, 220);
}

QWidget *EditCosteoCriteriosPorConcepto::control(const QString &campo) const
{
    return campo == QLatin1String("CO_NUMERO") ? m_concepto : findChild<QWidget *>(campo);
}

void EditCosteoCriteriosPorConcepto::conectaDatos()
{
    VelaClientDataSet &c = m_dm.cdsCosteoCriteriosPorConcepto();
    c.conectar();
    VelaLookupDataSet &disponibles = m_dm.cdsConceptosDisponibles();
    disponibles.refrescar();
    m_concepto->setLookupDataset(&disponibles);
    dataSource()->setDataSet(&c);
    m_concepto->setDataSource(dataSource());
    m_concepto->setDataField(QStringLiteral("CO_NUMERO"));
    muestraGrupoCriterio();
}

void EditCosteoCriteriosPorConcepto::muestraGrupoCriterio()
{
    ClientDataSet *c = dataSource()->dataSet();
    const bool hay = c != nullptr && c->isActive() && !c->isEmpty();
    const auto texto = [&](const char *a, const char *b) {
        return hay ? c->field(QString::fromLatin1(a)).asString() + QStringLiteral(" = ") +
                         c->field(QString::fromLatin1(b)).asString()
                   : QString();
    };
    findChild<QLabel *>(QStringLiteral("Grupo"))->setText(texto("GpoCostoCodigo", "GpoCostoNombre"));
    findChild<QLabel *>(QStringLiteral("Criterio"))->setText(texto("CritCostoID", "DescripcionCriterios"));
}

AddCosteoCriteriosPorConcepto::AddCosteoCriteriosPorConcepto(DmCatalogos &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("AddCosteoCriteriosPorConcepto"));
    setWindowTitle(kCosteoConceptosCaption);
    setProperty("helpCtx", descriptorCatalogo(Cds::CosteoCriteriosPorConcepto).ayuda);
    auto *raiz = new QVBoxLayout(areaCliente());
    auto *arriba = new QGridLayout();
    m_grupos = new VelaKeyLookup(areaCliente());
    m_grupos->setObjectName(QStringLiteral("CosteoGrupos"));
    m_grupos->setWidthLlave(90);
    m_criterios = new VelaKeyLookup(areaCliente());
    m_criterios->setObjectName(QStringLiteral("CosteoCriterios"));
    m_criterios->setWidthLlave(90);
    m_disponibles = new QPushButton(QStringLiteral("Conceptos Disp."), areaCliente());
    m_disponibles->setObjectName(QStringLiteral("ConceptosDisponibles"));
    arriba->addWidget(new QLabel(QStringLiteral("Grupo:"), areaCliente()), 0, 0);
    arriba->addWidget(m_grupos, 0, 1);
    arriba->addWidget(new QLabel(QStringLiteral("Criterio:"), areaCliente()), 1, 0);
    arriba->addWidget(m_criterios, 1, 1);
    arriba->addWidget(m_disponibles, 1, 2);
    arriba->setColumnStretch(1, 1);
    raiz->addLayout(arriba);
    m_paginas = new QTabWidget(areaCliente());
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    raiz->addWidget(m_paginas, 1);
    const auto agregaLista = [this](QWidget *pagina, QVBoxLayout *l, const char *nombre, const char *titulo) {
        auto *encabezado = new QHBoxLayout();
        encabezado->addWidget(new QLabel(QString::fromUtf8(titulo), pagina), 1);
        auto *todos = new QPushButton(QStringLiteral("Todos"), pagina);
        todos->setObjectName(QStringLiteral("Todos") + QString::fromLatin1(nombre));
        todos->setToolTip(QStringLiteral("Marcar todos"));
        auto *ninguno = new QPushButton(QStringLiteral("Ninguno"), pagina);
        ninguno->setObjectName(QStringLiteral("Ninguno") + QString::fromLatin1(nombre));
        ninguno->setToolTip(QStringLiteral("Desmarcar todos"));
        encabezado->addWidget(todos);
        encabezado->addWidget(ninguno);
        l->addLayout(encabezado);
        auto *lista = new QListWidget(pagina);
        lista->setObjectName(QString::fromLatin1(nombre));
        l->addWidget(lista, 1);
        m_listas.push_back(lista);
        m_botones.insert(m_botones.end(), {todos, ninguno});
        connect(todos, &QPushButton::clicked, this, [this, lista] { marcaTodos(lista, true); });
        connect(ninguno, &QPushButton::clicked, this, [this, lista] { marcaTodos(lista, false); });
        connect(lista, &QListWidget::itemChanged, this, [this] {
            if (!m_llenando) {
                m_cambio = true;
                ok()->setEnabled(true);
            }
        });
    };
    auto *operativos = new QWidget(m_paginas);
    auto *lo = new QVBoxLayout(operativos);
    agregaLista(operativos, lo, "Percepciones", kCosteoTextoPercepciones);
    agregaLista(operativos, lo, "Deducciones", kCosteoTextoDeducciones);
    m_paginas->addTab(operativos, QStringLiteral("Conceptos Operativos"));
    auto *apoyo = new QWidget(m_paginas);
    auto *la = new QVBoxLayout(apoyo);
    agregaLista(apoyo, la, "Otros", kCosteoTextoOtros);
    m_paginas->addTab(apoyo, QStringLiteral("Conceptos de Apoyo"));
    ok()->setEnabled(false);
    connect(m_disponibles, &QPushButton::clicked, this, enSlot(this, [this] { llenaListas(); }));
    resize(620, 560);
}

AddCosteoCriteriosPorConcepto::~AddCosteoCriteriosPorConcepto()
{
    m_grupos->setLookupDataset(nullptr);
    m_criterios->setLookupDataset(nullptr);
}

void AddCosteoCriteriosPorConcepto::vacia()
{
    m_llenando = true;
    for (QListWidget *l : m_listas) {
        l->clear();
        l->setEnabled(false);
    }
    m_llenando = false;
    for (QPushButton *b : m_botones) {
        b->setEnabled(false);
    }
    m_grupos->setLlave(QString());
    m_criterios->setLlave(QString());
    m_grupos->setEnabled(true);
    m_criterios->setEnabled(true);
    m_disponibles->setEnabled(true);
    m_cambio = false;
}

void AddCosteoCriteriosPorConcepto::showEvent(QShowEvent *event)
{
    m_dm.cdsCosteoGrupos().conectar();
    m_dm.cdsCosteoCriterios().conectar();
    m_grupos->setLookupDataset(&m_dm.cdsCosteoGrupos());
    m_criterios->setLookupDataset(&m_dm.cdsCosteoCriterios());
    VelaDlgModal::showEvent(event);
    m_paginas->setCurrentIndex(0);
    vacia();
    m_grupos->editLlave()->setFocus();
}

void AddCosteoCriteriosPorConcepto::llenaListas()
{
    const QString grupo = m_grupos->llave();
    const QString criterio = m_criterios->llave();
    if (grupo.isEmpty() || criterio.isEmpty()) {
        dialogoInformacion(kCosteoConceptosCaption, kCosteoFaltaPar, 0);
        return;
    }
    EstadoCosteo &e = estadoCosteo(m_dm);
    e.grupoDeCosteo = grupo;
    e.criterioDeCosteo = criterio.toInt();
    m_dm.cdsConceptosDisponibles().refrescar();
    m_grupos->setEnabled(false);
    m_criterios->setEnabled(false);
    m_llenando = true;
    for (const ListaCosteo tipo : {ListaCosteo::Percepciones, ListaCosteo::Deducciones, ListaCosteo::Otros}) {
        QListWidget *l = lista(tipo);
        l->clear();
        for (const ConceptoCosteo &c : conceptosListaCosteo(m_dm, tipo)) {
            auto *item = new QListWidgetItem(c.texto, l);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setData(Qt::UserRole, c.numero);
            item->setCheckState(c.marcado ? Qt::Checked : Qt::Unchecked);
        }
        l->setEnabled(true);
    }
    m_llenando = false;
    for (QPushButton *b : m_botones) {
        b->setEnabled(true);
    }
}

void AddCosteoCriteriosPorConcepto::marcaTodos(QListWidget *l, bool marcado)
{
    bool cambio = false;
    m_llenando = true;
    for (int i = 0; i < l->count(); ++i) {
        QListWidgetItem *item = l->item(i);
        if ((item->checkState() == Qt::Checked) != marcado) {
            item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
            cambio = true;
        }
    }
    m_llenando = false;
    if (cambio) {
        m_cambio = true;
        ok()->setEnabled(true);
    }
}

void AddCosteoCriteriosPorConcepto::accept()
{
    std::vector<std::vector<ConceptoCosteo>> listas;
    for (QListWidget *l : m_listas) {
        std::vector<ConceptoCosteo> items;
        for (int i = 0; i < l->count(); ++i) {
            const QListWidgetItem *item = l->item(i);
            items.push_back(
                {item->data(Qt::UserRole).toInt(), item->text(), item->checkState() == Qt::Checked});
        }
        listas.push_back(std::move(items));
    }
    // A failed send keeps the dialog and its lists, so nothing chosen is lost.
    if (atrapaError(windowTitle(), [&] { aplicaConceptosCosteo(m_dm, listas); })) {
        VelaDlgModal::accept();
    }
}

void AddCosteoCriteriosPorConcepto::reject()
{
    vacia();
    ok()->setEnabled(false);
    VelaDlgModal::reject();
}

QDialog *creaEdicionCosteo(DmCatalogos &dm, const QString &dataSet)
{
    if (dataSet == QLatin1String(descriptorCatalogo(Cds::CosteoGrupos).dataSet)) {
        return new EditCosteoGrupos(dm);
    }
    if (dataSet == QLatin1String(descriptorCatalogo(Cds::CosteoCriterios).dataSet)) {
        return new EditCosteoCriterios(dm);
    }
    if (dataSet == QLatin1String(descriptorCatalogo(Cds::CosteoCriteriosPorConcepto).dataSet)) {
        return new EditCosteoCriteriosPorConcepto(dm);
    }
    return nullptr;
}

void instalaEdicionCosteo(DmCatalogos &dm)
{
    estadoCosteo(dm).muestraAgregaConceptos = [&dm] {
        static QPointer<AddCosteoCriteriosPorConcepto> forma;
        // One chooser per data module: a module made again gets a chooser of its own.
        if (!forma.isNull() && &forma->dm() != &dm) {
            delete forma.data();
        }
        if (forma.isNull()) {
            forma = new AddCosteoCriteriosPorConcepto(dm);
            registraFormaDeAplicacion(forma.data());
        }
        ejecutaModal(*forma);
    };
}

} // namespace cardo
