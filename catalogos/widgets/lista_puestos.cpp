#include "catalogos/widgets/lista_puestos.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/puestos.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/modal_script.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kListaPuestosCaption = QStringLiteral("Lista de Puestos");
const QString kListaPuestosSoloActivos = QString::fromUtf8("Mostrar sólo activos");
const QString kListaPuestosBusqueda = QString::fromUtf8("Búsqueda de puestos");
const QString kListaPuestosNoHay = QStringLiteral("No hay un puesto con esos datos");
const QString kListaPuestosNoHayOtro = QStringLiteral("No hay otro puesto con esos datos");
const QString kListaPuestosIncompleto = QStringLiteral("No se agregaron todos los puestos seleccionados");

// The item's own code, kept when the list was filled.
constexpr int kListaPuestosCodigo = Qt::UserRole;

} // namespace

QString codigoDePuesto(const QString &texto)
{
    const qsizetype igual = texto.indexOf(QLatin1Char('='));
    return (igual < 0 ? texto : texto.left(igual)).trimmed();
}

QStringList codigosPorAgregar(const QStringList &codigos, const QSet<QString> &enMatriz)
{
    QStringList nuevos;
    QSet<QString> vistos;
    for (const QString &codigo : codigos) {
        if (codigo.isEmpty() || enMatriz.contains(codigo)) {
            continue;
        }
        const qsizetype antes = vistos.size();
        vistos.insert(codigo);
        if (vistos.size() != antes) {
            nuevos.append(codigo);
        }
    }
    return nuevos;
}

QStringList puestosPorAgregar(const QStringList &marcados, const QSet<QString> &enMatriz)
{
    QStringList codigos;
    codigos.reserve(marcados.size());
    for (const QString &texto : marcados) {
        codigos.append(codigoDePuesto(texto));
    }
    return codigosPorAgregar(codigos, enMatriz);
}

QSet<QString> puestosDeMatriz(ClientDataSet &matriz)
{
    QSet<QString> codigos;
    if (!matriz.isActive()) {
        return codigos;
    }
    const Field &puesto = matriz.field(QStringLiteral("PU_CODIGO"));
    const RecordId actual = matriz.bookmark();
    for (matriz.first(); !matriz.eof(); matriz.next()) {
        codigos.insert(puesto.asString().trimmed());
    }
    if (actual != kNoRecord && matriz.bookmarkValid(actual)) {
        matriz.gotoBookmark(actual);
    }
    return codigos;
}

ListaPuestos::ListaPuestos(DmCatalogos &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("ListaPuestos"));
    setWindowTitle(kListaPuestosCaption);
    auto *caja = new QVBoxLayout(areaCliente());
    auto *arriba = new QHBoxLayout;
    m_soloActivos = new QCheckBox(kListaPuestosSoloActivos, areaCliente());
    m_soloActivos->setObjectName(QStringLiteral("SoloActivos"));
    m_prender = new QPushButton(QStringLiteral("Prender Todos"), areaCliente());
    m_prender->setObjectName(QStringLiteral("PrenderTodos"));
    m_prender->setToolTip(QStringLiteral("Seleccionar  todas las opciones"));
    m_apagar = new QPushButton(QStringLiteral("Apagar Todos"), areaCliente());
    m_apagar->setObjectName(QStringLiteral("ApagarTodos"));
    m_apagar->setToolTip(QStringLiteral("Deseleccionar todas las opciones"));
    arriba->addWidget(m_soloActivos);
    arriba->addStretch(1);
    arriba->addWidget(m_prender);
    arriba->addWidget(m_apagar);
    caja->addLayout(arriba);
    m_lista = new QListWidget(areaCliente());
    m_lista->setObjectName(QStringLiteral("Lista"));
    caja->addWidget(m_lista, 1);
    auto *abajo = new QHBoxLayout;
    auto *etiqueta = new QLabel(QStringLiteral("Busca:"), areaCliente());
    m_busca = new QLineEdit(areaCliente());
    m_busca->setObjectName(QStringLiteral("Busca"));
    etiqueta->setBuddy(m_busca);
    m_buscar = new QPushButton(QStringLiteral("Buscar"), areaCliente());
    m_buscar->setObjectName(QStringLiteral("Buscar"));
    m_buscar->setAutoDefault(false);
    abajo->addWidget(etiqueta);
    abajo->addWidget(m_busca, 1);
    abajo->addWidget(m_buscar);
    caja->addLayout(abajo);
    for (QPushButton *b : {m_prender, m_apagar}) {
        b->setAutoDefault(false);
    }
    connect(m_soloActivos, &QCheckBox::toggled, this, enSlot(this, [this] { llena(); }));
    connect(m_prender, &QPushButton::clicked, this, [this] { marcaTodos(true); });
    connect(m_apagar, &QPushButton::clicked, this, [this] { marcaTodos(false); });
    connect(m_buscar, &QPushButton::clicked, this, [this] { buscaSiguiente(); });
    connect(m_busca, &QLineEdit::returnPressed, this, [this] { buscaSiguiente(); });
    resize(420, 480);
}

void ListaPuestos::showEvent(QShowEvent *event)
{
    m_buscado.clear();
    m_siguiente = 0;
    m_ultimo = -1;
    if (m_soloActivos->isChecked()) {
        atrapaError(windowTitle(), [this] { llena(); });
    } else {
        m_soloActivos->setChecked(true);
    }
    VelaDlgModal::showEvent(event);
}

void ListaPuestos::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F3) {
        buscaSiguiente();
        return;
    }
    VelaDlgModal::keyPressEvent(event);
}

bool ListaPuestos::enterEsDelControl(const QWidget *widget) const
{
    return widget == m_busca || VelaDlgModal::enterEsDelControl(widget);
}

void ListaPuestos::llena()
{
    const CursorEspera espera;
    QStringList puestos;
    PuestosCatalogos::cargaListaPuestos(m_dm, puestos, m_soloActivos->isChecked());
    llenaCon(puestos);
}

void ListaPuestos::llenaCon(const QStringList &puestos)
{
    m_lista->clear();
    m_lista->setUpdatesEnabled(false);
    for (const QString &texto : puestos) {
        auto *item = new QListWidgetItem(texto);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(kListaPuestosCodigo, codigoDePuesto(texto));
        m_lista->addItem(item);
    }
    m_lista->setUpdatesEnabled(true);
    m_siguiente = 0;
    m_ultimo = -1;
}

void ListaPuestos::marcaTodos(bool marca)
{
    for (int i = 0; i < m_lista->count(); ++i) {
        m_lista->item(i)->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
    }
}

void ListaPuestos::buscaSiguiente()
{
    const QString texto = m_busca->text().toUpper();
    if (texto != m_buscado) {
        m_buscado = texto;
        m_siguiente = 0;
        m_ultimo = -1;
    }
    int hallado = -1;
    if (!texto.trimmed().isEmpty()) {
        for (int i = m_siguiente; i < m_lista->count(); ++i) {
            if (m_lista->item(i)->text().toUpper().contains(texto)) {
                hallado = i;
                break;
            }
        }
    }
    if (hallado >= 0) {
        m_lista->setCurrentRow(hallado);
        m_lista->scrollToItem(m_lista->item(hallado));
        m_siguiente = hallado + 1;
        m_ultimo = hallado;
        return;
    }
    m_lista->clearSelection();
    m_lista->setCurrentRow(-1);
    dialogoInformacion(kListaPuestosBusqueda, m_ultimo >= 0 ? kListaPuestosNoHayOtro : kListaPuestosNoHay, 0);
    m_busca->setFocus(Qt::OtherFocusReason);
    m_busca->selectAll();
    m_siguiente = 0;
    m_ultimo = -1;
}

bool ListaPuestos::agrega()
{
    const CursorEspera espera;
    VelaClientDataSet &matriz = m_matrizCursos ? m_dm.cdsMatrizCurso() : m_dm.cdsMatrizCertificPuesto();
    matriz.conectar();
    const ClientDataSet::ControlsDisabled quietos(matriz);
    QStringList marcados;
    for (int i = 0; i < m_lista->count(); ++i) {
        if (m_lista->item(i)->checkState() == Qt::Checked) {
            marcados.append(m_lista->item(i)->data(kListaPuestosCodigo).toString());
        }
    }
    const QStringList nuevos = codigosPorAgregar(marcados, puestosDeMatriz(matriz));
    // What is already there is not offered again.
    const QSet<QString> porAgregar(nuevos.cbegin(), nuevos.cend());
    for (int i = 0; i < m_lista->count(); ++i) {
        QListWidgetItem *item = m_lista->item(i);
        if (item->checkState() == Qt::Checked &&
            !porAgregar.contains(item->data(kListaPuestosCodigo).toString())) {
            item->setCheckState(Qt::Unchecked);
        }
    }
    if (nuevos.isEmpty()) {
        return true;
    }
    // Whatever the server did not take (or a failure left behind) is dropped: the accepted rows
    // stay saved and nothing half-typed is left in the matrix.
    const auto descarta = qScopeGuard([&matriz] {
        if (matriz.state() == DataSetState::Insert || matriz.state() == DataSetState::Edit) {
            matriz.cancel();
        }
        if (matriz.changeCount() > 0) {
            matriz.cancelUpdates();
        }
    });
    for (const QString &puesto : nuevos) {
        PuestosCatalogos::guardaEntrenaPuestosProg(m_dm, puesto, m_curso, m_matrizCursos);
    }
    matriz.enviar();
    return matriz.changeCount() == 0;
}

void ListaPuestos::accept()
{
    bool completo = true;
    if (!atrapaError(windowTitle(), [this, &completo] { completo = agrega(); })) {
        return;
    }
    if (!completo) {
        dialogoError(windowTitle(), kListaPuestosIncompleto, 0);
    }
    VelaDlgModal::accept();
}

bool muestraListaPuestos(DmCatalogos &dm, const QString &curso, bool matrizCursos)
{
    ListaPuestos lista(dm);
    lista.setCurso(curso);
    lista.setMatrizCursos(matrizCursos);
    return ejecutaModal(lista) == mrOk;
}

} // namespace cardo
