/*
 * Edits a pension type whose plain fields are bound to controls by name, while its two concept
 * lists are handled by hand. Each list is stored in one text field as comma-separated numbers:
 * cargaLista expands it into "number:description" items, and escribeLista joins the numbers again
 * just before the base class writes. Adding or removing a concept first puts the record into edit
 * mode through aEdicion, but changes only the list widget. When the data source reports a change
 * of the whole record, both lists are reloaded from the fields.
 */
#include "catalogos/widgets/tipos_pension_edicion.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/tipos_pension.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/validador_mayusculas.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_numero.h"
#include "ui/tablas/check_tabla.h"
#include "ui/tablas/enlaza_controles.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kTiposPensionCaptionDialogo = QString::fromUtf8("Tipo de Pensión");
const QString kTiposPensionCaptionAvisos = QString::fromUtf8("Tipos de Pensión");
const QString kTiposPensionYaExiste = QStringLiteral("Ya existe el Concepto: %1 en la lista");
const QString kTiposPensionSinSeleccion = QStringLiteral("Seleccionar Concepto a Remover");

} // namespace

EditCatTiposPension::EditCatTiposPension(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditCatTiposPension"));
    setWindowTitle(kTiposPensionCaptionDialogo);
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kAyuda);

    auto *columnas = new QHBoxLayout(areaEdicion());
    columnas->setContentsMargins(12, 8, 12, 8);
    auto *izquierda = new QVBoxLayout;
    columnas->addLayout(izquierda, 1);
    auto *forma = new QFormLayout;
    izquierda->addLayout(forma);
    // Naming and registering go together: only controls in m_controles are bound by conectaDatos
    // and found by control().
    const auto nombra = [this](QWidget *w, const char *campo) {
        w->setObjectName(QString::fromLatin1(campo));
        m_controles.push_back(w);
    };
    const auto texto = [&](const char *campo, const char *etiqueta) {
        auto *edit = new VelaDBEdit(areaEdicion());
        nombra(edit, campo);
        forma->addRow(QString::fromUtf8(etiqueta), edit);
        return edit;
    };
    VelaDBEdit *codigo = texto("TP_CODIGO", "Código:");
    codigo->setMaxLength(6);
    codigo->setValidator(new ValidadorMayusculas(codigo));
    codigo->setConfirmEdit(true);
    codigo->setReglaCaracteres(ReglaCaracteres::Codigo);
    texto("TP_NOMBRE", "Nombre:")->setMaxLength(30);
    texto("TP_INGLES", "Inglés:")->setMaxLength(30);
    auto *numero = new VelaDBNumero(areaEdicion());
    numero->setMascaraNumerica(MascaraNumerica::mnNumeroGlobal);
    nombra(numero, "TP_NUMERO");
    forma->addRow(QString::fromUtf8("Número:"), numero);
    texto("TP_TEXTO", "Texto:")->setMaxLength(30);
    // Takes the parent and the layout as arguments because the check boxes are spread over three
    // group boxes.
    const auto marca = [&](QWidget *padre, QBoxLayout *caja, const char *campo, const char *etiqueta) {
        auto *check = new CheckTabla(QString::fromUtf8(etiqueta), padre);
        check->setValores(QStringLiteral("S"), QStringLiteral("N"));
        nombra(check, campo);
        caja->addWidget(check);
        return check;
    };
    auto *nominas = new QGroupBox(QString::fromUtf8("Aplicar en Nóminas:"), areaEdicion());
    auto *cajaNominas = new QVBoxLayout(nominas);
    marca(nominas, cajaNominas, "TP_APL_NOR", "Normal");
    marca(nominas, cajaNominas, "TP_APL_LIQ", "Liquidación");
    marca(nominas, cajaNominas, "TP_APL_IND", "Indemnización");
    izquierda->addWidget(nominas);
    izquierda->addStretch(1);

    auto *derecha = new QVBoxLayout;
    columnas->addLayout(derecha, 1);
    // Builds the parts common to both groups but leaves the list and the button row out of the
    // layout. The caller must add them, which lets the payment group put its check boxes above the
    // list and the deduction group below it.
    const auto grupoConceptos = [&](const char *titulo, const char *campo, const char *boton) {
        auto *grupo = new QGroupBox(QString::fromUtf8(titulo), areaEdicion());
        auto *caja = new QVBoxLayout(grupo);
        auto *lista = new QListWidget(grupo);
        // The list is named after its field but not registered in m_controles, so the binding by
        // name leaves it alone and control() does not return it.
        lista->setObjectName(QString::fromLatin1(campo));
        auto *botones = new QHBoxLayout;
        auto *agrega = new QPushButton(QStringLiteral("Seleccionar Conceptos"), grupo);
        agrega->setObjectName(QStringLiteral("Agrega%1").arg(QLatin1String(boton)));
        auto *quita = new QPushButton(QStringLiteral("Quitar Concepto"), grupo);
        quita->setObjectName(QStringLiteral("Quita%1").arg(QLatin1String(boton)));
        botones->addWidget(agrega);
        botones->addWidget(quita);
        connect(agrega, &QPushButton::clicked, this,
                enSlot(this, [this, lista] { seleccionaConcepto(lista); }));
        connect(quita, &QPushButton::clicked, this, enSlot(this, [this, lista] { quitaConcepto(lista); }));
        derecha->addWidget(grupo);
        return std::tuple{grupo, caja, lista, botones};
    };
    auto [pago, cajaPago, listaPago, botonesPago] =
        grupoConceptos(" Conceptos Pago Pensión Alimenticia ", "TP_CO_PENS", "Pago");
    marca(pago, cajaPago, "TP_PERCEP", "Todas las Percepciones");
    marca(pago, cajaPago, "TP_PRESTA", "Todas las Prestaciones");
    cajaPago->addWidget(listaPago);
    cajaPago->addLayout(botonesPago);
    m_pago = listaPago;
    auto [deduccion, cajaDeduccion, listaDeduccion, botonesDeduccion] =
        grupoConceptos(" Conceptos Deducción Pensión Alimenticia ", "TP_CO_DESC", "Deduccion");
    cajaDeduccion->addWidget(listaDeduccion);
    cajaDeduccion->addLayout(botonesDeduccion);
    marca(deduccion, cajaDeduccion, "TP_DESC_N",
          "Descontar montos negativos (tiene el efecto de sumar a la pensión)");
    m_deduccion = listaDeduccion;
    setFirstControl(codigo);

    // Reloads only when no single field is named. Reacting to a named field would discard unsaved
    // list changes: while saving, writing TP_CO_PENS would reload the deduction list from its old
    // text before that list had been written.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr) {
            cargaListas();
        }
    });
    resize(760, 470);
}

QWidget *EditCatTiposPension::control(const QString &campo) const
{
    for (QWidget *w : m_controles) {
        if (w->objectName() == campo) {
            return w;
        }
    }
    return nullptr;
}

// Connects the concepts first, because filling the lists looks up their descriptions there. The
// lists are loaded explicitly at the end, as the binding by name does not cover them.
void EditCatTiposPension::conectaDatos()
{
    m_dm.cdsConceptos().conectar();
    VelaLookupDataSet &tipos = m_dm.cdsTiposPension();
    tipos.conectar();
    dataSource()->setDataSet(&tipos);
    enlazaControlesPorNombre(m_controles, dataSource());
    cargaListas();
}

void EditCatTiposPension::cargaListas()
{
    cargaLista(m_pago, QStringLiteral("TP_CO_PENS"));
    cargaLista(m_deduccion, QStringLiteral("TP_CO_DESC"));
}

void EditCatTiposPension::cargaLista(QListWidget *lista, const QString &campo)
{
    lista->clear();
    VelaLookupDataSet &tipos = m_dm.cdsTiposPension();
    // With no current record the list simply stays empty, having been cleared above.
    if (!tipos.isActive() || tipos.isEmpty()) {
        return;
    }
    VelaLookupDataSet &conceptos = m_dm.cdsConceptos();
    // Empty parts are skipped and spaces trimmed, so "12, 45," gives the numbers 12 and 45.
    for (const QString &numero : tipos.field(campo).asString().split(u',', Qt::SkipEmptyParts)) {
        const QString n = numero.trimmed();
        // Declared inside the loop so that one concept's description cannot carry over to the
        // next.
        QString descripcion;
        if (conceptos.isActive()) {
            conceptos.lookupKey(n, QString(), descripcion);
        }
        // Added whether or not the lookup succeeded, so a number without a description stays in
        // the list and is kept on saving.
        lista->addItem(n + u':' + descripcion);
    }
}

// The reverse of cargaLista: the items "12:Bono" and "45:Vales" become "12,45", and an empty list
// becomes an empty text.
void EditCatTiposPension::escribeLista(QListWidget *lista, const QString &campo)
{
    QStringList items;
    for (int i = 0; i < lista->count(); ++i) {
        items.append(lista->item(i)->text());
    }
    Field &f = m_dm.cdsTiposPension().field(campo);
    const QString valor = TiposPensionCatalogos::numerosDeLista(items).join(u',');
    // Assigns only a different value, so a list left as it was does not touch the field.
    if (f.asString() != valor) {
        f.setAsString(valor);
    }
}

void EditCatTiposPension::escribirCambios()
{
    VelaLookupDataSet &tipos = m_dm.cdsTiposPension();
    // The lists are copied into the fields only while the record is being edited, and before the
    // base class writes, or their changes would miss the save.
    if (tipos.isActive() && tipos.isEditing()) {
        escribeLista(m_pago, QStringLiteral("TP_CO_PENS"));
        escribeLista(m_deduccion, QStringLiteral("TP_CO_DESC"));
    }
    BaseEdicion::escribirCambios();
}

// Says whether the lists may be changed, entering edit mode if necessary. The modification right
// is checked only when starting from Browse; a record already being edited passes without a second
// check. A closed data set is not in Browse and gives false.
bool EditCatTiposPension::aEdicion()
{
    VelaLookupDataSet &tipos = m_dm.cdsTiposPension();
    if (tipos.state() == DataSetState::Browse) {
        if (!checkDerechos(kBitModificacion)) {
            return false;
        }
        tipos.edit();
    }
    return tipos.isEditing();
}

void EditCatTiposPension::agregaConcepto(QListWidget *lista, const QString &numero,
                                         const QString &descripcion)
{
    const QString item = numero.trimmed() + u':' + descripcion;
    // Compares the whole item text, number and description, and does so before aEdicion, so a
    // repeated concept only gives a warning and does not start an edit.
    if (!lista->findItems(item, Qt::MatchExactly).isEmpty()) {
        dialogoAdvertencia(kTiposPensionCaptionAvisos, kTiposPensionYaExiste.arg(item), 0, MsgDlgBtn::mbOK);
        return;
    }
    // The item is added only if editing is allowed and the number is not blank; the field itself
    // waits for escribirCambios.
    if (aEdicion() && !numero.trimmed().isEmpty()) {
        lista->addItem(item);
    }
}

void EditCatTiposPension::quitaConcepto(QListWidget *lista)
{
    QListWidgetItem *item = lista->currentItem();
    // An item can be current without being selected, for instance after the selection was cleared,
    // so both are required before removing it.
    if (item == nullptr || !item->isSelected()) {
        dialogoAdvertencia(kTiposPensionCaptionAvisos, kTiposPensionSinSeleccion, 0, MsgDlgBtn::mbOK);
        return;
    }
    if (aEdicion()) {
        // Deleting a QListWidgetItem also takes it out of its list, so no separate removal is
        // needed.
        delete item;
    }
}

void EditCatTiposPension::seleccionaConcepto(QListWidget *lista)
{
    QString numero;
    QString descripcion;
    // A search that returns false adds nothing and leaves the record's state as it was.
    if (m_dm.cdsConceptos().searchDevEx(QString(), numero, descripcion)) {
        agregaConcepto(lista, numero, descripcion);
    }
}

// Moves the bound data set to the chosen code, so the form shows that record; a search that
// returns false keeps the current one.
void EditCatTiposPension::doLookup()
{
    VelaLookupDataSet &tipos = m_dm.cdsTiposPension();
    QString llave;
    QString descripcion;
    if (tipos.searchDevEx(QString(), llave, descripcion, false, false)) {
        tipos.locate(QStringLiteral("TP_CODIGO"), llave);
    }
}

} // namespace cardo
