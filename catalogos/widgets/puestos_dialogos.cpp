/*
 * Two modal dialogs that assign things to the current position: an ordered pair of lists for fixed
 * perceptions, and a check list for tools. Each one fills itself from DmCatalogos whenever it is
 * shown, and the user's changes stay in its widgets until OK. accept() then passes the result to
 * PuestosCatalogos and closes the dialog only if that reports success. OK is disabled after
 * filling and enabled by the first change. Items are tied to their source records by position, so
 * the lists and the vectors behind them must be refilled together.
 */
#include "catalogos/widgets/puestos_dialogos.h"

#include "catalogos/dm_catalogos.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/number_format.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/search/vela_smart_list_box.h"
#include "ui/search/vela_smart_lists.h"
#include "ui/search/vela_smart_lists_button.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

// "Asignar ... al Puesto: codigo = descripcion" of the current position.
QString puestosTitulo(DmCatalogos &dm, const char *que)
{
    VelaLookupDataSet &p = dm.cdsPuestos();
    // Without an open, non-empty positions data set the code and description are left blank rather
    // than read from a missing record.
    const bool hay = p.isActive() && !p.isEmpty();
    return QStringLiteral("Asignar %1 al Puesto: %2 = %3")
        .arg(QString::fromUtf8(que), hay ? p.field(QStringLiteral("PU_CODIGO")).asString() : QString(),
             hay ? p.field(QStringLiteral("PU_DESCRIP")).asString() : QString());
}

// The button acts on the list pair it is given here, so that object must exist before any button
// is made.
VelaSmartListsButton *puestosBoton(QWidget *padre, const char *nombre, BotonSmartLists tipo,
                                   VelaSmartLists *listas)
{
    auto *b = new VelaSmartListsButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setTipo(tipo);
    b->setSmartLists(listas);
    return b;
}

} // namespace

PercepcionesFijasPuesto::PercepcionesFijasPuesto(DmCatalogos &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("PercepcionesFijas"));
    QWidget *area = areaCliente();
    auto *rejilla = new QGridLayout(area);
    auto *tituloDisponibles = new QLabel(QStringLiteral("Percepciones Disponibles:"), area);
    auto *tituloSeleccion = new QLabel(QStringLiteral("Percepciones del Puesto:"), area);
    m_disponibles = new VelaSmartListBox(area);
    m_disponibles->setObjectName(QStringLiteral("LBDisponibles"));
    m_seleccion = new VelaSmartListBox(area);
    m_seleccion->setObjectName(QStringLiteral("LBSeleccion"));
    m_listas = new VelaSmartLists(this);
    // A perception is removed from one list when it goes to the other, so it is in one place at a
    // time. Its attached index must travel with it, because muestraDetalle reads it from the
    // chosen list.
    m_listas->borrarAlCopiar = true;
    m_listas->copiarObjetos = true;
    m_listas->setListas(m_disponibles, m_seleccion);
    auto *centro = new QVBoxLayout;
    centro->addStretch(1);
    centro->addWidget(puestosBoton(area, "Escoger", BotonSmartLists::bsEscoger, m_listas));
    centro->addWidget(puestosBoton(area, "Rechazar", BotonSmartLists::bsRechazar, m_listas));
    centro->addStretch(1);
    m_mas = new QToolButton(area);
    m_mas->setObjectName(QStringLiteral("SBMas"));
    m_mas->setText(QStringLiteral("..."));
    m_mas->setFixedSize(26, 26);
    m_mas->setToolTip(QStringLiteral("Ver Datos de la Percepción"));
    auto *derecha = new QVBoxLayout;
    derecha->addStretch(1);
    derecha->addWidget(puestosBoton(area, "Subir", BotonSmartLists::bsSubir, m_listas));
    derecha->addWidget(puestosBoton(area, "Bajar", BotonSmartLists::bsBajar, m_listas));
    derecha->addWidget(m_mas);
    derecha->addStretch(1);
    rejilla->addWidget(tituloDisponibles, 0, 0);
    rejilla->addWidget(tituloSeleccion, 0, 2);
    rejilla->addWidget(m_disponibles, 1, 0);
    rejilla->addLayout(centro, 1, 1);
    rejilla->addWidget(m_seleccion, 1, 2);
    rejilla->addLayout(derecha, 1, 3);
    // Choosing, rejecting and reordering all count as changes, since the order is part of what is
    // saved. Merely selecting an item refreshes the detail button and leaves OK alone.
    const auto mueve = [this](QVariant &, const QString &) { cambio(); };
    m_listas->alEscoger = mueve;
    m_listas->alRechazar = mueve;
    m_listas->alSubir = mueve;
    m_listas->alBajar = mueve;
    m_listas->alSeleccionar = [this](QVariant &, const QString &) { refrescaMas(); };
    connect(m_seleccion, &QListWidget::currentRowChanged, this, [this] { refrescaMas(); });
    connect(m_mas, &QToolButton::clicked, this, enSlot(this, [this] { muestraDetalle(); }));
    resize(620, 380);
}

PercepcionesFijasPuesto::~PercepcionesFijasPuesto() = default;

// Takes the text before the first "=", so "05=Bono" gives "05". This relies on llena building the
// items as code, "=", description.
QStringList PercepcionesFijasPuesto::codigosEscogidos() const
{
    QStringList codigos;
    for (int i = 0; i < m_seleccion->count(); ++i) {
        codigos.append(m_seleccion->item(i)->text().section(QLatin1Char('='), 0, 0));
    }
    return codigos;
}

// Refills on every showing, so choices left over from a cancelled session are dropped.
void PercepcionesFijasPuesto::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    atrapaError(windowTitle(), [this] { llena(); });
}

void PercepcionesFijasPuesto::llena()
{
    m_disponibles->clear();
    m_seleccion->clear();
    // Reloaded together with the lists, because each item stores its index in this vector; an old
    // vector under new items would show the wrong details.
    m_percepciones = PuestosCatalogos::percepcionesDisponibles(m_dm);
    // Remembers whether the context has a source for the perception details. Without one,
    // muestraDetalle shows a fixed message instead of amounts.
    m_conDatos = bool(PuestosCatalogos::contexto(m_dm).llenaOtrasPer);
    for (std::size_t i = 0; i < m_percepciones.size(); ++i) {
        const OtrasPer &p = m_percepciones[i];
        m_disponibles->agrega(p.codigo + u'=' + p.descripcion, QVariant(int(i)));
    }
    VelaClientDataSet &fijas = m_dm.cdsPercepFijas();
    fijas.conectar();
    {
        // Keeps bound controls from following the cursor while the loop walks through the records;
        // it ends with this block.
        const ClientDataSet::ControlsDisabled quietos(fijas);
        // The outer loop follows the data set, so the chosen list takes its order. With 01, 02, 03
        // available and 03, 01 assigned, the right list becomes 03, 01 and 02 stays on the left.
        for (fijas.first(); !fijas.eof(); fijas.next()) {
            const QString codigo = fijas.field(QStringLiteral("PF_CODIGO")).asString();
            for (int i = 0; i < m_disponibles->count(); ++i) {
                if (m_disponibles->item(i)->text().section(QLatin1Char('='), 0, 0) == codigo) {
                    // takeItem gives up ownership and addItem hands it to the other list, so the
                    // same item moves with its index. The break matters: after the removal, row i
                    // already holds a different item.
                    m_seleccion->addItem(m_disponibles->takeItem(i));
                    break;
                }
            }
        }
    }
    if (m_disponibles->count() > 0) {
        m_disponibles->setCurrentRow(0);
    }
    setWindowTitle(puestosTitulo(m_dm, "Percepciones Fijas"));
    m_listas->refrescar();
    refrescaMas();
    // Comes last, after all the filling and refreshing, because the lists now match the stored
    // data and there is nothing to save.
    ok()->setEnabled(false);
}

void PercepcionesFijasPuesto::cambio()
{
    ok()->setEnabled(true);
    refrescaMas();
}

void PercepcionesFijasPuesto::refrescaMas()
{
    m_mas->setEnabled(m_seleccion->count() > 0 && m_seleccion->currentItem() != nullptr);
}

void PercepcionesFijasPuesto::muestraDetalle()
{
    const QListWidgetItem *item = m_seleccion->currentItem();
    if (item == nullptr) {
        return;
    }
    const QVariant objeto = VelaSmartListBox::objeto(item);
    // An item without an attached index becomes -1 and so fails the range check below. With three
    // perceptions, 0 to 2 are accepted and anything else ends in the message.
    const int indice = objeto.isValid() ? objeto.toInt() : -1;
    if (!m_conDatos || indice < 0 || indice >= int(m_percepciones.size())) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(PuestosCatalogos::kSinParteGravada), 0);
        return;
    }
    const OtrasPer &p = m_percepciones[std::size_t(indice)];
    const QString pesos = QStringLiteral("#,0.00");
    dialogoInformacion(item->text(),
                       QStringLiteral("%1\nMonto: %2\nParte Gravada: %3\nIMSS: %4")
                           .arg(item->text(), formatFloat(pesos, p.monto.toDouble()),
                                formatFloat(pesos, p.gravado.toDouble()),
                                obtieneElemento(ListasFijas::lfIMSSOtrasPer, int(p.imss))),
                       0);
}

// tomado starts false and changes only if the call returns. An error caught by atrapaError
// therefore counts as a refusal, and the dialog stays open with the lists untouched.
void PercepcionesFijasPuesto::accept()
{
    bool tomado = false;
    const QStringList codigos = codigosEscogidos();
    atrapaError(windowTitle(), [&] { tomado = PuestosCatalogos::descargaPercepciones(m_dm, codigos); });
    if (tomado) {
        VelaDlgModal::accept();
    }
}

HerramientasPuesto::HerramientasPuesto(DmCatalogos &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("FHerramientas"));
    QWidget *area = areaCliente();
    auto *columnas = new QHBoxLayout(area);
    m_niveles = new QListWidget(area);
    m_niveles->setObjectName(QStringLiteral("Niveles"));
    auto *botones = new QVBoxLayout;
    m_prender = new QPushButton(QStringLiteral("&Prender Todos"), area);
    m_prender->setObjectName(QStringLiteral("PrenderTodos"));
    m_apagar = new QPushButton(QStringLiteral(" &Apagar Todos"), area);
    m_apagar->setObjectName(QStringLiteral("ApagarTodos"));
    botones->addWidget(m_prender);
    botones->addWidget(m_apagar);
    botones->addStretch(1);
    columnas->addWidget(m_niveles, 1);
    columnas->addLayout(botones);
    connect(m_prender, &QPushButton::clicked, this, [this] { marcaTodos(true); });
    connect(m_apagar, &QPushButton::clicked, this, [this] { marcaTodos(false); });
    // itemChanged also fires for changes made by code, which is why showEvent blocks signals while
    // filling.
    connect(m_niveles, &QListWidget::itemChanged, this, [this] { ok()->setEnabled(true); });
    resize(480, 400);
}

HerramientasPuesto::~HerramientasPuesto() = default;

void HerramientasPuesto::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    atrapaError(windowTitle(), [this] {
        // Adding check states would otherwise report each item as a user's change. The blocker
        // lasts until the lambda ends.
        const QSignalBlocker quieto(m_niveles);
        m_niveles->clear();
        PuestosCatalogos::cargaListaHerramientas(m_dm, m_lista);
        // Items are added in the order of m_lista, and accept() pairs them by index, so this
        // widget must not be sorted or filtered.
        for (const ElementoPuesto &e : m_lista) {
            auto *item = new QListWidgetItem(e.texto, m_niveles);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Any positive value shows as checked; zero and negative values show as unchecked.
            item->setCheckState(e.objeto > 0 ? Qt::Checked : Qt::Unchecked);
        }
        setWindowTitle(puestosTitulo(m_dm, "Herramientas"));
    });
    ok()->setEnabled(false);
    m_niveles->setFocus();
}

void HerramientasPuesto::marcaTodos(bool prendido)
{
    for (int i = 0; i < m_niveles->count(); ++i) {
        m_niveles->item(i)->setCheckState(prendido ? Qt::Checked : Qt::Unchecked);
    }
    // Needed in addition to itemChanged, which stays silent when an item already has the requested
    // state.
    ok()->setEnabled(true);
}

void HerramientasPuesto::accept()
{
    for (int i = 0; i < m_niveles->count() && i < int(m_lista.size()); ++i) {
        // Writes every entry again as 1 or 0, so an entry loaded as 3 and left checked goes out as
        // 1. After a refusal, the next OK recomputes the marks from the widget.
        m_lista[std::size_t(i)].objeto = m_niveles->item(i)->checkState() == Qt::Checked ? 1 : 0;
    }
    bool tomado = false;
    atrapaError(windowTitle(), [&] { tomado = PuestosCatalogos::descargaHerramientas(m_dm, m_lista); });
    if (tomado) {
        VelaDlgModal::accept();
    }
}

// Creating a dialog reads no data; that waits until it is shown. No parent is passed, so the
// caller owns the result.
QDialog *creaDialogoPuestos(DmCatalogos &dm, const QString &dataSet)
{
    if (dataSet == QLatin1String(descriptorCatalogo(Cds::PercepFijas).dataSet)) {
        return new PercepcionesFijasPuesto(dm);
    }
    if (dataSet == QLatin1String(descriptorCatalogo(Cds::PtoTools).dataSet)) {
        return new HerramientasPuesto(dm);
    }
    return nullptr;
}

} // namespace cardo
