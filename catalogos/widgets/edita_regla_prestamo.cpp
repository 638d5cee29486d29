#include "catalogos/widgets/edita_regla_prestamo.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/reglas_prestamo.h"
#include "foundation/enumeraciones.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/search/buscador.h"
#include "ui/search/construye_formula.h"
#include "ui/tablas/check_tabla.h"
#include "ui/tablas/enlaza_controles.h"
#include "ui/tablas/memo_tabla.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kReglaCaption = QString::fromUtf8("Reglas de Validación de Préstamos");
const QString kReglaBusca = QString::fromUtf8("Regla de Validación de Préstamos");
const QString kReglaTiposCaption = QString::fromUtf8("Seleccione Tipos de Préstamos");
const QString kReglaSinTipo = QString::fromUtf8("No se seleccionó ningún Tipo de Préstamo");
const QString kReglaUnTipo =
    QString::fromUtf8("Solo se permite un Tipo de Préstamo cuando se validan fechas");
constexpr int kReglaDerecho = descriptorCatalogo(Cds::ReglaPrestamo).derecho;
constexpr int kReglaEntidadEmpleado = 10;

// The key of a check list's item: its text up to the first "=" or blank.
QString dialogoListaLlave(const QString &texto)
{
    qsizetype fin = texto.size();
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] == u'=' || texto[i] == u' ') {
            fin = i;
            break;
        }
    }
    return texto.left(fin).trimmed();
}

} // namespace

DialogoLista::DialogoLista(QWidget *parent)
    : VelaDlgModal(parent)
{
    auto *l = new QVBoxLayout(areaCliente());
    m_lista = new QListWidget(areaCliente());
    m_lista->setObjectName(QStringLiteral("cbLista"));
    l->addWidget(m_lista);
    resize(380, 340);
}

void DialogoLista::setDataSets(VelaLookupDataSet *inicial, VelaClientDataSet *marcados)
{
    m_inicial = inicial;
    m_marcados = marcados;
}

void DialogoLista::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    m_lista->clear();
    if (m_inicial == nullptr || m_marcados == nullptr) {
        return;
    }
    m_inicial->conectar();
    const QString llave = m_inicial->lookupKeyField();
    const QString descripcion = m_inicial->lookupDescriptionField();
    for (m_inicial->first(); !m_inicial->eof(); m_inicial->next()) {
        const QString codigo = m_inicial->field(llave).asString();
        auto *item = new QListWidgetItem(
            codigo + QStringLiteral("=") + m_inicial->field(descripcion).asString(), m_lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const bool marcado = m_marcados->isActive() && m_marcados->locate(llave, OleVariant(codigo));
        item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
}

void DialogoLista::accept()
{
    if (m_inicial == nullptr || m_marcados == nullptr) {
        VelaDlgModal::accept();
        return;
    }
    const QString campo = m_inicial->lookupKeyField();
    const bool enviado = atrapaError(windowTitle(), [&] {
        for (int i = 0; i < m_lista->count(); ++i) {
            const QListWidgetItem *item = m_lista->item(i);
            const QString llave = dialogoListaLlave(item->text());
            const bool esta = m_marcados->locate(campo, OleVariant(llave));
            if (item->checkState() == Qt::Checked && !esta) {
                m_marcados->append();
                m_marcados->field(campo).setAsString(llave);
                m_marcados->post();
            } else if (item->checkState() != Qt::Checked && esta) {
                m_marcados->deleteRecord();
            }
        }
        m_marcados->enviar();
    });
    if (enviado) {
        VelaDlgModal::accept();
    }
}

EditPrestaXRegla::EditPrestaXRegla(DmCatalogos &dm, QWidget *parent)
    : DialogoLista(parent)
{
    setObjectName(QStringLiteral("EditPrestaXRegla"));
    setWindowTitle(kReglaTiposCaption);
    setDataSets(estadoReglasPrestamo(dm).tiposPrestamo, &dm.cdsPrestaXRegla());
}

EditReglaPrestamo::EditReglaPrestamo(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditReglaPrestamo"));
    setWindowTitle(kReglaCaption);
    setIndexDerechos(kReglaDerecho);
    setProperty("helpCtx", descriptorCatalogo(Cds::ReglaPrestamo).ayuda);
    auto *raiz = new QVBoxLayout(areaEdicion());
    auto *cabeza = new QFormLayout();
    const auto numero = [this](QWidget *padre, const char *campo) {
        auto *n = new VelaDBNumero(padre);
        n->setObjectName(QString::fromLatin1(campo));
        n->setMascaraNumerica(MascaraNumerica::mnDias);
        n->setMaximumWidth(90);
        m_controles.push_back(n);
        return n;
    };
    VelaDBNumero *codigo = numero(areaEdicion(), "RP_CODIGO");
    cabeza->addRow(QString::fromUtf8("Número:"), codigo);
    auto *letrero = new VelaDBEdit(areaEdicion());
    letrero->setObjectName(QStringLiteral("RP_LETRERO"));
    m_controles.push_back(letrero);
    cabeza->addRow(QStringLiteral("Mensaje:"), letrero);
    auto *activo = new CheckTabla(QString(), areaEdicion());
    activo->setObjectName(QStringLiteral("RP_ACTIVO"));
    m_controles.push_back(activo);
    cabeza->addRow(QStringLiteral("Activa:"), activo);
    raiz->addLayout(cabeza);
    m_paginas = new QTabWidget(areaEdicion());
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    raiz->addWidget(m_paginas, 1);

    auto *condiciones = new QWidget(m_paginas);
    auto *lc = new QGridLayout(condiciones);
    auto *limite = new QHBoxLayout();
    limite->addWidget(new QLabel(QStringLiteral("Limite:"), condiciones));
    limite->addWidget(numero(condiciones, "RP_LIMITE"));
    limite->addWidget(new QLabel(QString::fromUtf8("Préstamos"), condiciones));
    limite->addStretch(1);
    lc->addLayout(limite, 0, 0, 1, 2);
    m_valFec = new CheckTabla(QString::fromUtf8("Validar Fechas de Préstamos del Ahorro ( si aplica )"),
                              condiciones);
    m_valFec->setObjectName(QStringLiteral("RP_VAL_FEC"));
    m_controles.push_back(m_valFec);
    lc->addWidget(m_valFec, 1, 0, 1, 2);
    auto *tope = new QGroupBox(QStringLiteral(" Tope Monto Prestado "), condiciones);
    auto *lt = new QHBoxLayout(tope);
    m_tope = new MemoTabla(tope);
    m_tope->setObjectName(QStringLiteral("RP_TOPE"));
    m_tope->setMaximumHeight(60);
    m_controles.push_back(m_tope);
    lt->addWidget(m_tope, 1);
    auto *btnFormula = new QPushButton(QStringLiteral("..."), tope);
    btnFormula->setObjectName(QStringLiteral("btnFormula"));
    btnFormula->setToolTip(QString::fromUtf8("Construir fórmula"));
    lt->addWidget(btnFormula, 0, Qt::AlignTop);
    lc->addWidget(tope, 2, 0, 1, 2);
    auto *stsPrestamos = new QGroupBox(QStringLiteral(" Status "), condiciones);
    stsPrestamos->setObjectName(QStringLiteral("rgStatusPrestamos"));
    auto *lsp = new QVBoxLayout(stsPrestamos);
    m_rgStatusPrestamos = new QButtonGroup(this);
    int id = 0;
    for (const char *texto : {"Activo", "Todos"}) {
        auto *rb = new QRadioButton(QString::fromUtf8(texto), stsPrestamos);
        lsp->addWidget(rb);
        m_rgStatusPrestamos->addButton(rb, id++);
    }
    lc->addWidget(stsPrestamos, 3, 0);
    m_gpPrestamos = new QGroupBox(QString::fromUtf8(" Préstamos a validar "), condiciones);
    m_gpPrestamos->setObjectName(QStringLiteral("gpPrestamosAValidar"));
    auto *lg = new QGridLayout(m_gpPrestamos);
    m_todos = new QRadioButton(QString::fromUtf8("Aplica a todos los préstamos"), m_gpPrestamos);
    m_todos->setObjectName(QStringLiteral("rbTodosPrestamos"));
    m_algunos = new QRadioButton(QString::fromUtf8("Aplica a algunos préstamos"), m_gpPrestamos);
    m_algunos->setObjectName(QStringLiteral("rbAlgunosPrestamos"));
    m_listaPrestamos = new QPlainTextEdit(m_gpPrestamos);
    m_listaPrestamos->setObjectName(QStringLiteral("memPrestamosLista"));
    m_listaPrestamos->setReadOnly(true);
    m_listaPrestamos->setMaximumHeight(70);
    m_btnTipos = new QPushButton(QStringLiteral("Tipos de Prestamo"), m_gpPrestamos);
    m_btnTipos->setObjectName(QStringLiteral("btnAgregarTiposPresta"));
    lg->addWidget(m_todos, 0, 0, 1, 2);
    lg->addWidget(m_algunos, 1, 0, 1, 2);
    lg->addWidget(m_listaPrestamos, 2, 0);
    lg->addWidget(m_btnTipos, 2, 1, Qt::AlignTop);
    lc->addWidget(m_gpPrestamos, 3, 1);
    lc->setColumnStretch(1, 1);
    lc->setRowStretch(4, 1);
    m_paginas->addTab(condiciones, QString::fromUtf8("Condiciones del Préstamo"));

    auto *requisitos = new QWidget(m_paginas);
    auto *lr = new QGridLayout(requisitos);
    lr->addWidget(new QLabel(QString::fromUtf8("Condición:"), requisitos), 0, 0);
    m_condicion = new VelaDBKeyLookup(requisitos);
    m_condicion->setObjectName(QStringLiteral("QU_CODIGO"));
    m_condicion->setWidthLlave(80);
    lr->addWidget(m_condicion, 0, 1, 1, 2);
    lr->addWidget(new QLabel(QStringLiteral("Filtro:"), requisitos), 1, 0, Qt::AlignTop);
    m_filtro = new MemoTabla(requisitos);
    m_filtro->setObjectName(QStringLiteral("RP_FILTRO"));
    m_filtro->setMaximumHeight(70);
    m_controles.push_back(m_filtro);
    lr->addWidget(m_filtro, 1, 1);
    auto *filtroBtn = new QPushButton(QStringLiteral("..."), requisitos);
    filtroBtn->setObjectName(QStringLiteral("FiltroBtn"));
    filtroBtn->setToolTip(QString::fromUtf8("Construir fórmula"));
    lr->addWidget(filtroBtn, 1, 2, Qt::AlignTop);
    auto *stsEmpleado = new QGroupBox(QStringLiteral(" Status "), requisitos);
    stsEmpleado->setObjectName(QStringLiteral("rgStatusEmpleado"));
    auto *lse = new QHBoxLayout(stsEmpleado);
    m_rgStatusEmpleado = new QButtonGroup(this);
    id = 0;
    for (const char *texto : {"Activos", "Inactivos", "Todos"}) {
        auto *rb = new QRadioButton(QString::fromUtf8(texto), stsEmpleado);
        lse->addWidget(rb);
        m_rgStatusEmpleado->addButton(rb, id++);
    }
    lr->addWidget(stsEmpleado, 2, 1, 1, 2);
    auto *antiguedad = new QHBoxLayout();
    antiguedad->addWidget(numero(requisitos, "RP_ANT_INI"));
    antiguedad->addWidget(new QLabel(QStringLiteral("a"), requisitos));
    antiguedad->addWidget(numero(requisitos, "RP_ANT_FIN"));
    antiguedad->addWidget(new QLabel(QString::fromUtf8("días"), requisitos));
    antiguedad->addStretch(1);
    lr->addWidget(new QLabel(QString::fromUtf8("Antigüedad de:"), requisitos), 3, 0);
    lr->addLayout(antiguedad, 3, 1, 1, 2);
    lr->setColumnStretch(1, 1);
    lr->setRowStretch(4, 1);
    m_paginas->addTab(requisitos, QStringLiteral("Requisitos del Empleado"));
    setFirstControl(codigo);

    connect(m_todos, &QRadioButton::clicked, this, [this] {
        editaRegla();
        muestraLista(true);
    });
    connect(m_algunos, &QRadioButton::clicked, this, [this] {
        editaRegla();
        muestraLista(false);
    });
    connect(m_rgStatusPrestamos, &QButtonGroup::idClicked, this, [this] { editaRegla(); });
    connect(m_rgStatusEmpleado, &QButtonGroup::idClicked, this, [this] { editaRegla(); });
    connect(m_valFec, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado && !m_conectando) {
            m_algunos->click();
        }
    });
    connect(m_btnTipos, &QPushButton::clicked, this, enSlot(this, [this] { agregaTiposPrestamo(); }));
    connect(btnFormula, &QPushButton::clicked, this,
            enSlot(this, [this] { formula(m_tope, "RP_TOPE", int(TipoEvaluador::evReglasPrestamo)); }));
    connect(filtroBtn, &QPushButton::clicked, this,
            enSlot(this, [this] { formula(m_filtro, "RP_FILTRO", int(TipoEvaluador::evBase)); }));
    connect(dataSource(), &DataSource::dataChanged, this,
            [this](const Field *campo) { datosCambiaron(campo); });
    resize(720, 520);
}

EditReglaPrestamo::~EditReglaPrestamo()
{
    disconnect(dataSource(), nullptr, this, nullptr);
    m_condicion->setLookupDataset(nullptr);
}

QWidget *EditReglaPrestamo::control(const QString &campo) const
{
    for (QWidget *w : m_controles) {
        if (w->objectName() == campo) {
            return w;
        }
    }
    return findChild<QWidget *>(campo);
}

void EditReglaPrestamo::conectaDatos()
{
    m_listaPrestamos->clear();
    m_conectando = true;
    const auto fin = qScopeGuard([this] { m_conectando = false; });
    VelaLookupDataSet &condiciones = m_dm.cdsCondiciones();
    atrapaError(windowTitle(), [&condiciones] { condiciones.conectar(); });
    m_condicion->setLookupDataset(condiciones.isActive() ? &condiciones : nullptr);
    VelaLookupDataSet &r = m_dm.cdsReglaPrestamo();
    r.conectar();
    m_dm.cdsPrestaXRegla().conectar();
    dataSource()->setDataSet(&r);
    enlazaControlesPorNombre(m_controles, dataSource());
    m_condicion->setDataSource(dataSource());
    m_condicion->setDataField(QStringLiteral("QU_CODIGO"));
}

void EditReglaPrestamo::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    m_conectando = true;
    const auto fin = qScopeGuard([this] { m_conectando = false; });
    leeStatusRegla();
    m_paginas->setCurrentIndex(0);
    ClientDataSet &r = m_dm.cdsReglaPrestamo();
    const bool lista = r.isActive() && r.field(QStringLiteral("RP_LISTA")).asString() == QLatin1String("S");
    (lista ? m_algunos : m_todos)->setChecked(true);
    muestraLista(!lista);
    llenaListaPrestamos();
}

void EditReglaPrestamo::datosCambiaron(const Field *campo)
{
    if (campo != nullptr) {
        return;
    }
    ClientDataSet &r = m_dm.cdsReglaPrestamo();
    if (r.state() == DataSetState::Insert) {
        leeStatusRegla();
        m_todos->setChecked(true);
        muestraLista(true);
        llenaListaPrestamos();
    } else if (!r.isEditing()) {
        m_conectando = true;
        const auto fin = qScopeGuard([this] { m_conectando = false; });
        leeStatusRegla();
        const bool lista =
            r.isActive() && r.field(QStringLiteral("RP_LISTA")).asString() == QLatin1String("S");
        (lista ? m_algunos : m_todos)->setChecked(true);
        muestraLista(!lista);
        llenaListaPrestamos();
    }
    habilitaControles();
}

void EditReglaPrestamo::habilitaControles()
{
    BaseEdicion::habilitaControles();
    const bool guardada = !insertando() && !estadoReglasPrestamo(m_dm).agregaReglaPrestamo &&
                          m_dm.cdsReglaPrestamo().state() != DataSetState::Insert;
    m_gpPrestamos->setVisible(guardada);
    m_valFec->setVisible(guardada);
}

void EditReglaPrestamo::muestraLista(bool todos)
{
    m_btnTipos->setEnabled(!todos);
    m_listaPrestamos->setEnabled(!todos);
}

void EditReglaPrestamo::editaRegla()
{
    ClientDataSet &r = m_dm.cdsReglaPrestamo();
    if (!m_conectando && r.isActive() && !r.isEditing()) {
        r.edit();
    }
}

void EditReglaPrestamo::leeStatusRegla()
{
    ClientDataSet &r = m_dm.cdsReglaPrestamo();
    if (!r.isActive()) {
        return;
    }
    if (QAbstractButton *b = m_rgStatusPrestamos->button(r.field(QStringLiteral("RP_PRE_STS")).asInteger())) {
        b->setChecked(true);
    }
    if (QAbstractButton *b = m_rgStatusEmpleado->button(r.field(QStringLiteral("RP_EMP_STS")).asInteger())) {
        b->setChecked(true);
    }
}

void EditReglaPrestamo::llenaListaPrestamos()
{
    if (!m_dm.cdsReglaPrestamo().isActive()) {
        m_listaPrestamos->clear();
        return;
    }
    atrapaError(windowTitle(),
                [this] { m_listaPrestamos->setPlainText(reglas_prestamo::textoListaPrestamos(m_dm)); });
}

void EditReglaPrestamo::escribirCambios()
{
    if (editando()) {
        reglas_prestamo::preparaEscritura(
            m_dm, m_todos->isChecked(), m_listaPrestamos->toPlainText().trimmed().isEmpty(),
            qMax(0, m_rgStatusEmpleado->checkedId()), qMax(0, m_rgStatusPrestamos->checkedId()));
    }
    BaseEdicion::escribirCambios();
    reglas_prestamo::despuesDeEscritura(m_dm);
    if (!m_dm.cdsReglaPrestamo().isEditing()) {
        llenaListaPrestamos();
        habilitaControles();
    }
}

void EditReglaPrestamo::agregaTiposPrestamo()
{
    VelaClientDataSet &tipos = m_dm.cdsPrestaXRegla();
    for (;;) {
        if (m_dialogoTipos.isNull()) {
            m_dialogoTipos = new EditPrestaXRegla(m_dm, this);
        }
        if (ejecutaModal(*m_dialogoTipos) != mrOk) {
            break;
        }
        if (tipos.isEmpty()) {
            dialogoError(windowTitle(), kReglaSinTipo, 0);
            continue;
        }
        if (m_dm.cdsReglaPrestamo().field(QStringLiteral("RP_VAL_FEC")).asString() == QLatin1String("S") &&
            tipos.recordCount() > 1) {
            dialogoError(windowTitle(), kReglaUnTipo, 0);
            continue;
        }
        break;
    }
    llenaListaPrestamos();
}

void EditReglaPrestamo::formula(MemoTabla *memo, const char *campo, int evaluador)
{
    ClientDataSet &r = m_dm.cdsReglaPrestamo();
    if (!r.isEditing()) {
        r.edit();
    }
    const QString resultado = construyeFormula(kReglaEntidadEmpleado, memo->toPlainText(),
                                               memo->textCursor().position(), TipoEvaluador(evaluador));
    r.field(QString::fromLatin1(campo)).setAsString(resultado);
}

void EditReglaPrestamo::doLookup()
{
    BaseEdicion::doLookup();
    buscaRegistroEntero(QString::fromUtf8("Número"), kReglaBusca, QStringLiteral("RP_CODIGO"),
                        m_dm.cdsReglaPrestamo());
}

QDialog *creaEdicionReglaPrestamo(DmCatalogos &dm, const QString &dataSet)
{
    if (dataSet == QLatin1String(descriptorCatalogo(Cds::ReglaPrestamo).dataSet)) {
        return new EditReglaPrestamo(dm);
    }
    return nullptr;
}

} // namespace cardo
