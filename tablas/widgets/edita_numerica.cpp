/*
 * Builds two dialogs over the working sets of DmTablas: one for a numeric table with its periods
 * and brackets, one for the header of a single period. The constructors only lay out controls;
 * conectaDatos binds them to the sets afterwards. Both dialogs reach the same cdsTArt80 through
 * numericaDe, and the current record of that set decides which period the chooser shows. Period
 * actions work on that set and then refill the chooser, while the numeric table's accept closes
 * the dialog only when nothing is left pending.
 */
#include "tablas/widgets/edita_numerica.h"

#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "tablas/dm_tablas.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_numero.h"
#include "ui/forms/barra_edicion.h"

#include "ui/data/vela_db_grid.h"

#include <QComboBox>
#include <QPushButton>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

// Turns a missing data set into an exception, so both dialogs can work with references and need no
// null tests of their own.
VelaClientDataSet &numericaDe(DmTablas &dm, const char *nombre)
{
    VelaClientDataSet *ds = dm.dataSet(QString::fromLatin1(nombre));
    if (ds == nullptr) {
        throw Error(QStringLiteral("El módulo de tablas no existe"));
    }
    return *ds;
}

QToolButton *numericaBoton(const char *nombre, const char *texto, const char *hint, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(QString::fromUtf8(texto));
    b->setToolTip(QString::fromUtf8(hint));
    return b;
}

} // namespace

// Creates and places the controls without touching data. The object names of the field controls
// are the column names, and control() depends on that.
EditaNumerica::EditaNumerica(DmTablas &dm, QWidget *parent)
    : BaseEdicionRenglon(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditNumerica"));
    setWindowTitle(QString::fromUtf8("ISPT y Numéricas"));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);

    auto *encabezado = new QWidget(areaEdicion());
    auto *forma = new QFormLayout(encabezado);
    forma->setContentsMargins(12, 8, 12, 4);
    m_codigo = new VelaDBNumero(encabezado);
    m_codigo->setObjectName(QStringLiteral("NU_CODIGO"));
    m_codigo->setMascaraNumerica(MascaraNumerica::mnDias);
    m_codigo->setConfirmEdit(true);
    m_descripcion = new VelaDBEdit(encabezado);
    m_descripcion->setObjectName(QStringLiteral("NU_DESCRIP"));
    forma->addRow(QString::fromUtf8("Código:"), m_codigo);
    forma->addRow(QString::fromUtf8("Descripción:"), m_descripcion);
    // The cast holds only while the layout of the edit area is a QVBoxLayout; index 0 puts the
    // header above what the base class placed there.
    static_cast<QVBoxLayout *>(areaEdicion()->layout())->insertWidget(0, encabezado);

    auto *datosForma = new QFormLayout(datos());
    datosForma->setContentsMargins(12, 8, 12, 8);
    m_ingles = new VelaDBEdit(datos());
    m_ingles->setObjectName(QStringLiteral("NU_INGLES"));
    m_numero = new VelaDBNumero(datos());
    m_numero->setObjectName(QStringLiteral("NU_NUMERO"));
    m_numero->setMascaraNumerica(MascaraNumerica::mnNumeroGlobal);
    m_texto = new VelaDBEdit(datos());
    m_texto->setObjectName(QStringLiteral("NU_TEXTO"));
    datosForma->addRow(QString::fromUtf8("Inglés:"), m_ingles);
    datosForma->addRow(QString::fromUtf8("Número:"), m_numero);
    datosForma->addRow(QString::fromUtf8("Texto:"), m_texto);

    auto *barraVigencia = new QWidget(tabla());
    auto *fila = new QHBoxLayout(barraVigencia);
    fila->setContentsMargins(4, 4, 4, 0);
    fila->addWidget(new QLabel(QStringLiteral("Vigencia:"), barraVigencia));
    m_vigencias = new QComboBox(barraVigencia);
    m_vigencias->setObjectName(QStringLiteral("CBTArt80"));
    m_vigencias->setMinimumWidth(130);
    fila->addWidget(m_vigencias);
    m_agregarVigencia = numericaBoton("SBAgregarTArt80", "+", "Agregar Tabla Nueva", barraVigencia);
    m_borrarVigencia = numericaBoton("SBBorrarTArt80", "−", "Borrar Tabla Actual", barraVigencia);
    m_cambiarVigencia =
        numericaBoton("SBCambiarTArt80", "✎", "Modificar Vigencia De La Tabla", barraVigencia);
    fila->addWidget(m_agregarVigencia);
    fila->addWidget(m_borrarVigencia);
    fila->addWidget(m_cambiarVigencia);
    fila->addStretch(1);
    static_cast<QVBoxLayout *>(tabla()->layout())->insertWidget(0, barraVigencia);

    // The dialog edits the one table held in the working set, so the buttons for moving between
    // records and for adding, deleting or modifying them are hidden.
    barra()->agregar()->setVisible(false);
    barra()->borrar()->setVisible(false);
    barra()->modificar()->setVisible(false);
    barra()->primero()->setVisible(false);
    barra()->anterior()->setVisible(false);
    barra()->siguiente()->setVisible(false);
    barra()->ultimo()->setVisible(false);
    setFirstControl(m_codigo);

    // OK writes, then closes when everything was saved.
    disconnect(ok(), nullptr, this, nullptr);
    connect(ok(), &QPushButton::clicked, this, [this] { accept(); });
    // activated comes only from a choice by the user, so the setCurrentIndex in cargaVigencias
    // does not lead back into vigenciaElegida.
    connect(m_vigencias, &QComboBox::activated, this, &EditaNumerica::vigenciaElegida);
    // The action numbers are 1 to add, 2 to delete and 0 to modify; accionVigencia also uses them
    // as index into lfUpdateKind for its message.
    connect(m_agregarVigencia, &QToolButton::clicked, this, [this] { accionVigencia(1); });
    connect(m_borrarVigencia, &QToolButton::clicked, this, [this] { accionVigencia(2); });
    connect(m_cambiarVigencia, &QToolButton::clicked, this, [this] { accionVigencia(0); });
    resize(560, 460);
}

// Finds a header or "Generales" control by its object name, for example "NU_TEXTO"; any other name
// gives nullptr.
QWidget *EditaNumerica::control(const QString &campo) const
{
    for (QWidget *w : {static_cast<QWidget *>(m_codigo), static_cast<QWidget *>(m_descripcion),
                       static_cast<QWidget *>(m_ingles), static_cast<QWidget *>(m_numero),
                       static_cast<QWidget *>(m_texto)}) {
        if (w->objectName() == campo) {
            return w;
        }
    }
    return nullptr;
}

// Prepares the bracket fields first, then binds the sources and fills the chooser last. A bracket
// column that the set lacks is skipped, not treated as an error.
void EditaNumerica::conectaDatos()
{
    VelaClientDataSet &edita = numericaSet("cdsEditNumericas");
    VelaClientDataSet &renglones = numericaSet("cdsArt80");
    for (const char *c : {"A80_LI", "A80_CUOTA", "A80_TASA"}) {
        if (Field *f = renglones.findField(QString::fromLatin1(c))) {
            f->setAlignment(FieldAlignment::Right);
        }
    }
    for (const auto &[campo, titulo] : {std::pair{"A80_LI", "Límite Inferior"},
                                        std::pair{"A80_CUOTA", "Cuota"}, std::pair{"A80_TASA", "Tasa"}}) {
        if (Field *f = renglones.findField(QString::fromLatin1(campo))) {
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    // These two columns tie a bracket to its table and period, which the header and the chooser
    // already show.
    for (const char *oculto : {"NU_CODIGO", "TI_INICIO"}) {
        if (Field *f = renglones.findField(QString::fromLatin1(oculto))) {
            f->setVisible(false);
        }
    }
    dataSource()->setDataSet(&edita);
    // Going through nullptr makes the next line a change of data set even when the brackets were
    // already attached.
    dsRenglon()->setDataSet(nullptr);
    dsRenglon()->setDataSet(&renglones);
    m_codigo->setDataSource(dataSource());
    m_codigo->setDataField(QStringLiteral("NU_CODIGO"));
    m_descripcion->setDataSource(dataSource());
    m_descripcion->setDataField(QStringLiteral("NU_DESCRIP"));
    m_ingles->setDataSource(dataSource());
    m_ingles->setDataField(QStringLiteral("NU_INGLES"));
    m_numero->setDataSource(dataSource());
    m_numero->setDataField(QStringLiteral("NU_NUMERO"));
    m_texto->setDataSource(dataSource());
    m_texto->setDataField(QStringLiteral("NU_TEXTO"));
    cargaVigencias();
}

// The page is chosen after the base class has handled the event, so each showing starts on the
// brackets.
void EditaNumerica::showEvent(QShowEvent *event)
{
    BaseEdicionRenglon::showEvent(event);
    pageControl()->setCurrentWidget(tabla());
}

// Rebuilds the chooser from the data module and selects the current period of cdsTArt80. It runs
// after anything that can add, remove or redate a period.
void EditaNumerica::cargaVigencias()
{
    const QStringList lista = m_dm.cargaListaTArt80();
    VelaClientDataSet &periodos = numericaSet("cdsTArt80");
    m_vigencias->clear();
    for (const QString &linea : lista) {
        // Each line is "key=text": "01/01/2020=Base" shows "Base" and keeps "01/01/2020" as item
        // data. Only the first equals sign splits, so the text may contain others.
        const qsizetype igual = linea.indexOf(u'=');
        m_vigencias->addItem(linea.mid(igual + 1), linea.left(igual));
    }
    if (periodos.isActive() && !periodos.isEmpty()) {
        // The key has to be written just as fechaNumerica writes it; without a match findData
        // gives -1 and the chooser shows no selection.
        m_vigencias->setCurrentIndex(
            m_vigencias->findData(fechaNumerica(periodos.field(QStringLiteral("TI_INICIO")).asDateTime())));
    }
    // A bracket belongs to a period, so with no period the grid and its buttons are disabled.
    habilitaRenglones(!lista.isEmpty());
}

void EditaNumerica::habilitaRenglones(bool b)
{
    bbAgregar()->setEnabled(b);
    bbBorrar()->setEnabled(b);
    bbModificar()->setEnabled(b);
    gridRenglones()->setEnabled(b);
}

// Moves cdsTArt80 to the chosen period. Choosing the current period again, or having no periods,
// leaves the set where it is.
void EditaNumerica::vigenciaElegida(int indice)
{
    VelaClientDataSet &periodos = numericaSet("cdsTArt80");
    const QString llave = m_vigencias->itemData(indice).toString();
    if (!periodos.isActive() || periodos.isEmpty() ||
        llave == fechaNumerica(periodos.field(QStringLiteral("TI_INICIO")).asDateTime())) {
        return;
    }
    // The key is parsed back with the day first, so "01/02/2020" is the first of February.
    const QDate fecha = QDate::fromString(llave, QStringLiteral("dd/MM/yyyy"));
    periodos.locate(QStringLiteral("TI_INICIO"), DateTime::fromQDate(fecha));
}

// Adding works with an empty set, while deleting and modifying need a current period and otherwise
// only show a message. Nothing happens when the brackets may not be edited.
void EditaNumerica::accionVigencia(int accion)
{
    if (!puedeEditarRenglones()) {
        return;
    }
    VelaClientDataSet &periodos = numericaSet("cdsTArt80");
    if (accion == 1) {
        periodos.agregar();
    } else if (periodos.isActive() && !periodos.isEmpty()) {
        if (accion == 2) {
            periodos.borrar();
        } else {
            periodos.modificar();
        }
    } else {
        dialogoInformacion(
            windowTitle(),
            QStringLiteral("No Hay Datos Para %1").arg(obtieneElemento(ListasFijas::lfUpdateKind, accion)),
            0);
        return;
    }
    // The set may have changed its records or its current one, so the chooser is read again
    // whatever the action was.
    cargaVigencias();
}

// The base class does the writing. A change count of 0 with no record in edit means that all was
// saved, and reject() then just closes; otherwise the dialog stays open with its data.
void EditaNumerica::accept()
{
    BaseEdicionRenglon::accept();
    VelaClientDataSet &edita = numericaSet("cdsEditNumericas");
    if (edita.changeCount() == 0 && !edita.isEditing()) {
        reject();
    }
}

void EditaNumerica::cancelarCambios()
{
    BaseEdicionRenglon::cancelarCambios();
    // The periods hang from neither data source of this dialog, so their pending changes are
    // dropped here, before the chooser is refilled from them.
    numericaSet("cdsTArt80").cancelUpdates();
    cargaVigencias();
}

VelaClientDataSet &EditaNumerica::numericaSet(const char *nombre) const
{
    return numericaDe(m_dm, nombre);
}

VelaClientDataSet &EditaTArt80::numericaSet(const char *nombre) const
{
    return numericaDe(m_dm, nombre);
}

// Only the start date and the period's own description can be edited. The first "Descripción:" row
// is a plain label with the name of the numeric table, the second one is the field.
EditaTArt80::EditaTArt80(DmTablas &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditTArt80"));
    setWindowTitle(QString::fromUtf8("Tabla ISPT y Númericas"));
    auto *forma = new QFormLayout(areaEdicion());
    forma->setContentsMargins(12, 8, 12, 8);
    m_codigo = new VelaDBNumero(areaEdicion());
    m_codigo->setObjectName(QStringLiteral("NU_CODIGO"));
    m_codigo->setMascaraNumerica(MascaraNumerica::mnDias);
    m_codigo->setReadOnlyBound(true);
    m_codigo->setEnabled(false);
    m_tabla = new QLabel(areaEdicion());
    m_inicio = new VelaDBFecha(areaEdicion());
    m_inicio->setObjectName(QStringLiteral("TI_INICIO"));
    m_inicio->setConfirmEdit(true);
    m_descripcion = new VelaDBEdit(areaEdicion());
    m_descripcion->setObjectName(QStringLiteral("TI_DESCRIP"));
    forma->addRow(QString::fromUtf8("Código:"), m_codigo);
    forma->addRow(QString::fromUtf8("Descripción:"), m_tabla);
    forma->addRow(QStringLiteral("Vigencia Desde:"), m_inicio);
    forma->addRow(QString::fromUtf8("Descripción:"), m_descripcion);
    setFirstControl(m_inicio);
    resize(440, 230);
}

void EditaTArt80::conectaDatos()
{
    VelaClientDataSet &periodos = numericaSet("cdsTArt80");
    dataSource()->setDataSet(&periodos);
    m_codigo->setDataSource(dataSource());
    m_codigo->setDataField(QStringLiteral("NU_CODIGO"));
    m_inicio->setDataSource(dataSource());
    m_inicio->setDataField(QStringLiteral("TI_INICIO"));
    m_descripcion->setDataSource(dataSource());
    m_descripcion->setDataField(QStringLiteral("TI_DESCRIP"));
    // The label is not bound to data: it takes the description once, from the current record of
    // the numeric table.
    m_tabla->setText(numericaSet("cdsEditNumericas").field(QStringLiteral("NU_DESCRIP")).asString());
}

// Grants whatever right is asked for, so this dialog sets no limit of its own; the period buttons
// of EditaNumerica ask puedeEditarRenglones first.
bool EditaTArt80::checkDerechos(BitDerecho) const
{
    return true;
}

// Cancels just the record in edit. Calling cancelUpdates here would also drop the other periods
// still waiting for the numeric table's OK.
void EditaTArt80::cancelarCambios()
{
    VelaClientDataSet &periodos = numericaSet("cdsTArt80");
    if (periodos.isEditing()) {
        periodos.cancel();
    }
}

void EditaTArt80::escribirCambios()
{
    numericaSet("cdsTArt80").enviar();
}

} // namespace cardo
