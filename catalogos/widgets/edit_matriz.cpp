/*
 * Edits one row of the training matrix from either of its two sides, with the same controls for
 * both. aplicaVista decides which side is the fixed label and which is the lookup, and
 * conectaDatos runs it first because the bindings that follow depend on m_porCurso. Changes of the
 * row come back through the dataChanged signal to muestraRenglon, which redraws the fixed side and
 * the radio buttons. Clicks go the other way, through ponLista into EN_LISTA. CatEntNivel is the
 * list of criterion values opened from the dialog, and it works by passing three callbacks to its
 * base class.
 */
#include "catalogos/widgets/edit_matriz.h"

#include "catalogos/capacitacion.h"
#include "catalogos/dm_catalogos.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/control_tools.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/tablas/check_tabla.h"
#include "ui/tablas/enlaza_controles.h"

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

const QString kMatrizCaptionCurso = QStringLiteral("Matriz de Entrenamiento");
const QString kMatrizCaptionPuesto = QStringLiteral("Matriz por Puesto");
const QString kMatrizModificarHint = QStringLiteral("Modificar la lista");
const QString kMatrizProgramacion = QString::fromUtf8("Programación por ");

} // namespace

EditMatriz::EditMatriz(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditMatriz"));
    auto *caja = new QVBoxLayout(areaEdicion());
    caja->setContentsMargins(12, 8, 12, 8);
    auto *forma = new QFormLayout;
    caja->addLayout(forma);
    m_etiquetaFijo = new QLabel(areaEdicion());
    m_fijo = new QLabel(areaEdicion());
    m_fijo->setObjectName(QStringLiteral("ZFijo"));
    m_fijo->setFrameShape(QFrame::StyledPanel);
    forma->addRow(m_etiquetaFijo, m_fijo);
    m_etiquetaLlave = new QLabel(areaEdicion());
    m_llave = new VelaDBKeyLookup(areaEdicion());
    m_llave->setOpcional(false);
    m_llave->setEditarSoloActivos(true);
    forma->addRow(m_etiquetaLlave, m_llave);
    // Builds a row with a day count and the word "Días" after it. The row goes into donde, or into
    // the main form when donde is null: EN_DIAS takes the main form and EN_RE_DIAS the form of the
    // re-programming group. The control is a child of the row widget, not of the form's widget.
    const auto numero = [this, forma](const char *campo, const QString &etiqueta, QWidget *padre,
                                      QFormLayout *donde) {
        auto *linea = new QWidget(padre);
        auto *h = new QHBoxLayout(linea);
        h->setContentsMargins(0, 0, 0, 0);
        auto *n = new VelaDBNumero(linea);
        n->setObjectName(QString::fromLatin1(campo));
        n->setMascaraNumerica(MascaraNumerica::mnDias);
        n->setMaximumWidth(90);
        h->addWidget(n);
        h->addWidget(new QLabel(QString::fromUtf8("Días"), linea));
        h->addStretch(1);
        (donde != nullptr ? donde : forma)->addRow(etiqueta, linea);
        m_controles.push_back(n);
    };
    numero("EN_DIAS", QString::fromUtf8("Antigüedad:"), areaEdicion(), nullptr);
    auto *opcional = new CheckTabla(QString(), areaEdicion());
    opcional->setObjectName(QStringLiteral("EN_OPCIONA"));
    forma->addRow(QStringLiteral("Opcional:"), opcional);
    m_controles.push_back(opcional);
    auto *reprog = new QGroupBox(QString::fromUtf8("Re-programación por:"), areaEdicion());
    auto *formaReprog = new QFormLayout(reprog);
    auto *revision = new CheckTabla(QString::fromUtf8("Revisión"), reprog);
    revision->setObjectName(QStringLiteral("EN_REPROG"));
    formaReprog->addRow(revision);
    m_controles.push_back(revision);
    numero("EN_RE_DIAS", QStringLiteral("Frecuencia cada"), reprog, formaReprog);
    caja->addWidget(reprog);

    m_programacion = new QGroupBox(areaEdicion());
    m_programacion->setObjectName(QStringLiteral("GBProgramacion"));
    auto *cajaProg = new QHBoxLayout(m_programacion);
    auto *radios = new QGroupBox(QStringLiteral("Programar A:"), m_programacion);
    auto *cajaRadios = new QVBoxLayout(radios);
    m_todos = new QRadioButton(QStringLiteral("Todos"), radios);
    m_todos->setObjectName(QStringLiteral("Todos"));
    m_algunos = new QRadioButton(QStringLiteral("Algunos"), radios);
    m_algunos->setObjectName(QStringLiteral("Algunos"));
    cajaRadios->addWidget(m_todos);
    cajaRadios->addWidget(m_algunos);
    cajaProg->addWidget(radios);
    m_modificar = new QPushButton(QStringLiteral("Modificar Lista"), m_programacion);
    m_modificar->setObjectName(QStringLiteral("ModificarLista"));
    m_modificar->setToolTip(kMatrizModificarHint);
    m_modificar->setAutoDefault(false);
    cajaProg->addWidget(m_modificar, 0, Qt::AlignBottom);
    caja->addWidget(m_programacion);
    caja->addStretch(1);
    setFirstControl(m_llave);

    // The radio buttons are wired to clicked, which Qt emits for the user's clicks but not for
    // setChecked. This lets muestraRenglon move the mark without writing to the record.
    connect(m_todos, &QRadioButton::clicked, this, enSlot(this, [this] { ponLista(false); }));
    connect(m_algunos, &QRadioButton::clicked, this, enSlot(this, [this] { ponLista(true); }));
    connect(m_modificar, &QPushButton::clicked, this, enSlot(this, [this] {
                CatEntNivel lista(m_dm, this);
                ejecutaModal(lista);
            }));
    // The changed field is ignored, since any change redraws the whole row display.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *) { muestraRenglon(); });
    // Gives titles, labels and the lookup's name a first value, so control() works before the data
    // is connected. conectaDatos applies the real view later.
    aplicaVista(true);
    resize(480, altoBase(true));
}

QWidget *EditMatriz::control(const QString &campo) const
{
    // The key lookup is not in m_controles, because its field depends on the view and conectaDatos
    // binds it by hand. It is compared last, under its present name: in the course view it answers
    // to PU_CODIGO and gives null for CU_CODIGO.
    for (QWidget *w : m_controles) {
        if (w->objectName() == campo) {
            return w;
        }
    }
    return campo == m_llave->objectName() ? m_llave : nullptr;
}

// Switches the dialog between its two views. With porCurso true the course is the fixed side and
// the position is chosen, so the lookup is named PU_CODIGO; with false the two change places. The
// name matters beyond display, since conectaDatos uses it as the data field.
void EditMatriz::aplicaVista(bool porCurso)
{
    m_porCurso = porCurso;
    setWindowTitle(porCurso ? kMatrizCaptionCurso : kMatrizCaptionPuesto);
    setIndexDerechos(porCurso ? 156 : 157);
    setProperty("helpCtx", porCurso ? 60643 : 60644);
    m_etiquetaFijo->setText(porCurso ? QStringLiteral("Curso:") : QStringLiteral("Puesto:"));
    m_etiquetaLlave->setText(porCurso ? QStringLiteral("Puesto:") : QStringLiteral("Curso:"));
    m_llave->setObjectName(porCurso ? QStringLiteral("PU_CODIGO") : QStringLiteral("CU_CODIGO"));
}

void EditMatriz::conectaDatos()
{
    aplicaVista(estadoCapacitacion(m_dm).matrizPorCurso);
    m_dm.cdsPuestos().conectar();
    m_dm.cdsCursos().conectar();
    VelaClientDataSet &matriz = m_dm.cdsMatrizCurso();
    matriz.conectar();
    // The lookup lists the side that can be chosen, the opposite of the fixed one. Both catalogues
    // are open by now, as muestraRenglon needs the other one for the description of the fixed
    // side.
    m_llave->setLookupDataset(m_porCurso ? &m_dm.cdsPuestos() : &m_dm.cdsCursos());
    dataSource()->setDataSet(&matriz);
    enlazaControlesPorNombre(m_controles, dataSource());
    m_llave->setDataSource(dataSource());
    m_llave->setDataField(m_llave->objectName());
    muestraRenglon();
}

void EditMatriz::showEvent(QShowEvent *event)
{
    const EstadoCapacitacion &e = estadoCapacitacion(m_dm);
    // criterioCursos is an optional callback; when it is not set the criterion counts as 0 and the
    // programming group is hidden.
    const int criterio = e.criterioCursos ? e.criterioCursos() : 0;
    m_programacion->setVisible(criterio > 0);
    m_programacion->setTitle(kMatrizProgramacion + CapacitacionCatalogos::palabraCriterioCursos(m_dm));
    const double dpi = screen() != nullptr ? screen()->logicalDotsPerInch() : 96.0;
    // The base height is 382 with the programming group and 275 without it, then scaled to the
    // screen's dots per inch, or to 96 when there is no screen.
    m_altoPedido = escalaPixeles(altoBase(criterio > 0), dpi);
    resize(width(), m_altoPedido);
    BaseEdicion::showEvent(event);
}

// The fixed side is the row's own course or position (not the catalogue's cursor), with its name.
void EditMatriz::muestraRenglon()
{
    // The lookup needs an open catalogue to find the description. While the catalogue is closed
    // the code is still shown, as in "A01 = " with nothing after the sign.
    VelaClientDataSet &matriz = m_dm.cdsMatrizCurso();
    QString texto;
    if (matriz.isActive()) {
        const QString campo = m_porCurso ? QStringLiteral("CU_CODIGO") : QStringLiteral("PU_CODIGO");
        const QString codigo = matriz.field(campo).asString();
        QString descripcion;
        VelaLookupDataSet &catalogo = m_porCurso ? m_dm.cdsCursos() : m_dm.cdsPuestos();
        if (catalogo.isActive()) {
            catalogo.lookupKey(codigo, QString(), descripcion);
        }
        texto = codigo + QStringLiteral(" = ") + descripcion;
    }
    m_fijo->setText(texto);
    const bool algunos = matriz.isActive() && !matriz.isEmpty() &&
                         matriz.field(QStringLiteral("EN_LISTA")).asString() == QLatin1String("S");
    const QSignalBlocker b1(m_todos);
    const QSignalBlocker b2(m_algunos);
    m_algunos->setChecked(algunos);
    m_todos->setChecked(!algunos);
    m_modificar->setEnabled(algunos);
}

void EditMatriz::ponLista(bool algunos)
{
    VelaClientDataSet &matriz = m_dm.cdsMatrizCurso();
    const QString valor = algunos ? QStringLiteral("S") : QStringLiteral("N");
    if (matriz.field(QStringLiteral("EN_LISTA")).asString() != valor) {
        // Only a row in browse state is put into edit mode, so a row being inserted keeps its
        // insert state. Clicking the choice that the row already has does not reach this point and
        // leaves the row unedited.
        if (matriz.state() == DataSetState::Browse) {
            matriz.edit();
        }
        matriz.field(QStringLiteral("EN_LISTA")).setAsString(valor);
    }
    m_modificar->setEnabled(algunos);
}

void EditMatriz::escribirCambios()
{
    // The row must be prepared before the base class writes it, otherwise what is prepared here
    // would miss this save.
    CapacitacionCatalogos::preparaRenglonMatriz(m_dm);
    BaseEdicion::escribirCambios();
}

// The callbacks hold dm by reference, so the data module must outlive the dialog. The caption and
// the values are asked for when the base class calls them and follow the criterion in force at
// that moment.
CatEntNivel::CatEntNivel(DmCatalogos &dm, QWidget *parent)
    : ListaCriteriosMatriz({.caption =
                                [&dm] {
                                    return QStringLiteral("Seleccione ") +
                                           CapacitacionCatalogos::palabraCriterioCursos(dm);
                                },
                            .lista = [&dm] { return CapacitacionCatalogos::criteriosMatriz(dm); },
                            .aplica =
                                [&dm](const std::vector<CapacitacionCatalogos::Unidad> &u) {
                                    CapacitacionCatalogos::aplicaCriteriosMatriz(dm, u);
                                }},
                           parent)
{
    setObjectName(QStringLiteral("CatEntNivel"));
}

} // namespace cardo
