/*
 * Edits an entry of the certification matrix from either of its two viewpoints, and the list of
 * units such an entry may be limited to. EditMatrizCertificacion takes its viewpoint from the
 * state kept with the catalogue module, binds one key lookup to the side being chosen and shows
 * the other side as text. Its radio buttons write PC_LISTA directly into the row, and its button
 * opens CatCerNivel. That dialog is a ListaCriteriosMatriz, a generic check list that reads its
 * caption and items from three functions on showing and hands the ticks back on OK.
 */
#include "catalogos/widgets/capacitacion_dialogos.h"

#include "catalogos/capacitacion.h"
#include "catalogos/dm_catalogos.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_key_lookup.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kCapDlgPuestoPorCert = QString::fromUtf8("Puesto por Certificación");
const QString kCapDlgCertPorPuesto = QString::fromUtf8("Certificación por Puesto");
const QString kCapDlgProgramar = QStringLiteral("Programar A:");
const QString kCapDlgTodos = QStringLiteral("Todos");
const QString kCapDlgAlgunos = QStringLiteral("Algunos");
const QString kCapDlgModificar = QStringLiteral("&Modificar Lista");
const QString kCapDlgProgramacion = QStringLiteral("Programación por ");
constexpr int kCapDlgDerechoPuestoPorCert = 593;
constexpr int kCapDlgDerechoCertPorPuesto = 592;
constexpr int kCapDlgAyudaPuestoPorCert = 359000;
constexpr int kCapDlgAyudaCertPorPuesto = 358000;

} // namespace

EditMatrizCertificacion::EditMatrizCertificacion(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
    , m_porCertificacion(estadoCapacitacion(dm).matrizPorCertific)
{

    auto *caja = new QVBoxLayout(areaEdicion());
    caja->setContentsMargins(12, 8, 12, 8);
    m_fijo = new QLabel(areaEdicion());
    m_fijo->setObjectName(QStringLiteral("ZFijo"));
    caja->addWidget(m_fijo);
    auto *forma = new QFormLayout;
    caja->addLayout(forma);
    m_llave = new VelaDBKeyLookup(areaEdicion());
    m_llave->setEditarSoloActivos(true);
    m_etiquetaLlave = new QLabel(areaEdicion());
    forma->addRow(m_etiquetaLlave, m_llave);

    m_programacion = new QGroupBox(areaEdicion());
    m_programacion->setObjectName(QStringLiteral("GBProgramacion"));
    auto *cajaProg = new QHBoxLayout(m_programacion);
    auto *radios = new QGroupBox(kCapDlgProgramar, m_programacion);
    auto *cajaRadios = new QVBoxLayout(radios);
    m_todos = new QRadioButton(kCapDlgTodos, radios);
    m_todos->setObjectName(QStringLiteral("Todos"));
    m_algunos = new QRadioButton(kCapDlgAlgunos, radios);
    m_algunos->setObjectName(QStringLiteral("Algunos"));
    cajaRadios->addWidget(m_todos);
    cajaRadios->addWidget(m_algunos);
    cajaProg->addWidget(radios);
    m_modificar = new QPushButton(kCapDlgModificar, m_programacion);
    m_modificar->setObjectName(QStringLiteral("ModificarLista"));
    cajaProg->addWidget(m_modificar, 0, Qt::AlignBottom);
    caja->addWidget(m_programacion);
    caja->addStretch(1);
    setFirstControl(m_llave);

    // QAbstractButton::clicked is not emitted by setChecked, so when muestraRenglon sets the
    // radios nothing is written to PC_LISTA; only the user's click reaches ponLista.
    connect(m_todos, &QRadioButton::clicked, this, enSlot(this, [this] { ponLista(false); }));
    connect(m_algunos, &QRadioButton::clicked, this, enSlot(this, [this] { ponLista(true); }));
    connect(m_modificar, &QPushButton::clicked, this, enSlot(this, [this] {
                CatCerNivel lista(m_dm, this);
                ejecutaModal(lista);
            }));
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *) { muestraRenglon(); });
    // Needs m_llave and m_etiquetaLlave, both created above, because it names the first and
    // captions the second.
    aplicaVista(m_porCertificacion);
    resize(480, altoBase(true));
}

// The key edits the side opposite to the viewpoint: seen by certification, the position is chosen,
// so the key is PU_CODIGO. The object name is more than a label, since conectaDatos passes it to
// setDataField as the field to bind.
void EditMatrizCertificacion::aplicaVista(bool porCertificacion)
{
    m_porCertificacion = porCertificacion;
    setWindowTitle(porCertificacion ? kCapDlgPuestoPorCert : kCapDlgCertPorPuesto);
    setIndexDerechos(porCertificacion ? kCapDlgDerechoPuestoPorCert : kCapDlgDerechoCertPorPuesto);
    setProperty("helpCtx", porCertificacion ? kCapDlgAyudaPuestoPorCert : kCapDlgAyudaCertPorPuesto);
    m_llave->setObjectName(porCertificacion ? QStringLiteral("PU_CODIGO") : QStringLiteral("CI_CODIGO"));
    m_etiquetaLlave->setText(porCertificacion ? QStringLiteral("Puesto:")
                                              : QString::fromUtf8("Certificación:"));
}

void EditMatrizCertificacion::conectaDatos()
{
    // The viewpoint is read again here, since the shared state may have changed after the
    // constructor took its copy. It must come before the lookup's data set and field are chosen,
    // as both depend on it.
    aplicaVista(estadoCapacitacion(m_dm).matrizPorCertific);
    m_dm.cdsPuestos().conectar();
    m_dm.cdsCertificaciones().conectar();
    VelaClientDataSet &matriz = m_dm.cdsMatrizCertificPuesto();
    matriz.conectar();
    // The two catalogues have different static types; the cast to the common base gives both
    // branches of the conditional one type.
    m_llave->setLookupDataset(m_porCertificacion ? static_cast<VelaLookupDataSet *>(&m_dm.cdsPuestos())
                                                 : &m_dm.cdsCertificaciones());
    dataSource()->setDataSet(&matriz);
    m_llave->setDataSource(dataSource());
    m_llave->setDataField(m_llave->objectName());
    muestraRenglon();
}

// Without a unit provider, or with a unit of 0, the programming group is hidden and the dialog
// takes the low height. The height scales with the screen: at 120 dots per inch 218 becomes 272
// (218 * 1.25 = 272.5, truncated) and 325 becomes 406.
void EditMatrizCertificacion::showEvent(QShowEvent *event)
{
    const EstadoCapacitacion &e = estadoCapacitacion(m_dm);
    const int unidad = e.unidadProgramacion ? e.unidadProgramacion() : 0;
    m_programacion->setVisible(unidad > 0);
    m_programacion->setTitle(kCapDlgProgramacion +
                             (e.nombreUnidadProgramacion ? e.nombreUnidadProgramacion() : QString()));
    const double dpi = screen() != nullptr ? screen()->logicalDotsPerInch() : 96.0;
    resize(width(), int(altoBase(unidad > 0) * dpi / 96.0));
    BaseEdicion::showEvent(event);
}

void EditMatrizCertificacion::muestraRenglon()
{
    VelaClientDataSet &matriz = m_dm.cdsMatrizCertificPuesto();
    // The fixed side is the row's own certification or position, not the catalogue's cursor.
    QString texto;
    // With the matrix closed the text stays empty. With it open but the catalogue closed, the code
    // still shows, with nothing after the equals sign, as in "A1 = ".
    if (matriz.isActive()) {
        const QString codigo =
            matriz.field(m_porCertificacion ? QStringLiteral("CI_CODIGO") : QStringLiteral("PU_CODIGO"))
                .asString();
        VelaLookupDataSet &catalogo = m_porCertificacion
                                          ? m_dm.cdsCertificaciones()
                                          : static_cast<VelaLookupDataSet &>(m_dm.cdsPuestos());
        QString descripcion;
        if (catalogo.isActive()) {
            catalogo.lookupKey(codigo, QString(), descripcion);
        }
        texto = codigo + QStringLiteral(" = ") + descripcion;
    }
    m_fijo->setText(texto);
    const bool algunos = matriz.isActive() && !matriz.isEmpty() &&
                         matriz.field(QStringLiteral("PC_LISTA")).asString() == QLatin1String("S");
    const QSignalBlocker b1(m_todos);
    const QSignalBlocker b2(m_algunos);
    // The order of the two calls does not matter: an exclusive radio that is checked ignores
    // setChecked(false), and checking its sibling is what releases it. The blockers keep both
    // changes silent.
    m_algunos->setChecked(algunos);
    m_todos->setChecked(!algunos);
    m_modificar->setEnabled(algunos);
}

void EditMatrizCertificacion::ponLista(bool algunos)
{
    VelaClientDataSet &matriz = m_dm.cdsMatrizCertificPuesto();
    const QString valor = algunos ? QStringLiteral("S") : QStringLiteral("N");
    // Clicking the choice the row already holds does not put it in edit. When the value does
    // change, edit() is called only from Browse, because a row being inserted or edited already
    // accepts the write.
    if (matriz.field(QStringLiteral("PC_LISTA")).asString() != valor) {
        if (matriz.state() == DataSetState::Browse) {
            matriz.edit();
        }
        matriz.field(QStringLiteral("PC_LISTA")).setAsString(valor);
    }
    m_modificar->setEnabled(algunos);
}

void EditMatrizCertificacion::escribirCambios()
{
    // The entry is prepared before the base class writes it, so what this call changes is part of
    // the same save.
    CapacitacionCatalogos::preparaEntradaMatriz(m_dm);
    BaseEdicion::escribirCambios();
}

ListaCriteriosMatriz::ListaCriteriosMatriz(Fuente fuente, QWidget *parent)
    : VelaDlgModal(parent)
    , m_fuente(std::move(fuente))
{
    auto *caja = new QVBoxLayout(areaCliente());
    m_lista = new QListWidget(areaCliente());
    m_lista->setObjectName(QStringLiteral("Lista"));
    caja->addWidget(m_lista);
    resize(360, 380);
}

// The list is rebuilt on each showing, so ticks left from an earlier, cancelled showing are
// dropped. If the source fails, the list has already been cleared and the dialog still appears,
// without items.
void ListaCriteriosMatriz::showEvent(QShowEvent *event)
{
    setWindowTitle(m_fuente.caption());
    m_lista->clear();
    atrapaError(windowTitle(), [this] {
        for (const CapacitacionCatalogos::Unidad &u : m_fuente.lista()) {
            auto *item = new QListWidgetItem(u.texto, m_lista);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(u.marcada ? Qt::Checked : Qt::Unchecked);
        }
    });
    VelaDlgModal::showEvent(event);
}

// Sends the whole list in its order, ticked or not, so the receiver can tell what to remove as
// well as what to add. The dialog closes only when aplica ended without an error; otherwise it
// stays open with the user's ticks intact.
void ListaCriteriosMatriz::accept()
{
    const bool ok = atrapaError(windowTitle(), [this] {
        std::vector<CapacitacionCatalogos::Unidad> unidades;
        for (int i = 0; i < m_lista->count(); ++i) {
            unidades.push_back({m_lista->item(i)->text(), m_lista->item(i)->checkState() == Qt::Checked});
        }
        m_fuente.aplica(unidades);
    });
    if (ok) {
        VelaDlgModal::accept();
    }
}

// The three functions hold the module by reference, so it must outlive the dialog. They run later,
// on showing and on OK, and not while the base class is being built.
CatCerNivel::CatCerNivel(DmCatalogos &dm, QWidget *parent)
    : ListaCriteriosMatriz({.caption = [&dm] { return CapacitacionCatalogos::captionUnidades(dm); },
                            .lista = [&dm] { return CapacitacionCatalogos::unidadesMatriz(dm); },
                            .aplica =
                                [&dm](const std::vector<CapacitacionCatalogos::Unidad> &u) {
                                    CapacitacionCatalogos::aplicaUnidadesMatriz(dm, u);
                                }},
                           parent)
{
    setObjectName(QStringLiteral("CatCerNivel"));
}

// The dialog is created without a parent, so its lifetime is left to the caller.
QDialog *creaDialogoCapacitacion(DmCatalogos &dm, const QString &dataSet)
{
    if (dataSet == QLatin1String("cdsMatrizCertificPuesto")) {
        return new EditMatrizCertificacion(dm);
    }
    return nullptr;
}

} // namespace cardo
