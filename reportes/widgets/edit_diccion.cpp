/*
 * Edits one entry of the data dictionary, with a combo box of its own for the table code.
 * ModeloTablasDiccion computes its rows on demand, and ComboTablasDiccion ties the chosen row to
 * an integer field through m_link: record changes arrive in muestraDato, and user choices go
 * through cambioElegido and later escribeCampo. EditDiccion builds the controls in its constructor
 * and binds them in conectaDatos, once the dictionary's data set is connected.
 */
#include "reportes/widgets/edit_diccion.h"

#include "foundation/field.h"
#include "foundation/tipo_entidad.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "reportes/diccionario/dm_diccionario.h"
#include "ui/data/bound_control_support.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_numero.h"
#include "ui/tablas/check_tabla.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QListView>
#include <QSignalBlocker>

namespace cardo {

namespace {

const char *const kEditDiccionCaption = "Diccionario de Datos";
const char *const kEditDiccionNoAgrega = "No Se Puede Agregar Al Diccionario De Datos";
const char *const kEditDiccionNoBorra = "No Se Puede Borrar En El Diccionario De Datos";

// A control's field: its name in the dictionary's rows, or the name under which the stand-in
// server sends the same column.
struct EditDiccionCampo
{
    // Tried first; it also serves as the control's object name.
    const char *nombre;
    const char *delServidor;
};

constexpr EditDiccionCampo kEdDiTabla{"DI_CLASIFI", "EN_CODIGO"};
constexpr EditDiccionCampo kEdDiNombre{"DI_NOMBRE", "AT_CAMPO"};
constexpr EditDiccionCampo kEdDiTitulo{"DI_TITULO", "AT_TITULO"};
constexpr EditDiccionCampo kEdDiAncho{"DI_ANCHO", "AT_ANCHO"};
constexpr EditDiccionCampo kEdDiMascara{"DI_MASCARA", "AT_MASCARA"};
constexpr EditDiccionCampo kEdDiClaves{"DI_CLAVES", "AT_CLAVES"};
constexpr EditDiccionCampo kEdDiCorto{"DI_TCORTO", "AT_TCORTO"};
constexpr EditDiccionCampo kEdDiConfidencial{"DI_CONFI", "AT_CONFIDE"};

// Needs a data set whose fields are already known. When the first name is missing, the second is
// returned without a check that it exists.
QString edDiNombreCampo(const ClientDataSet &ds, const EditDiccionCampo &campo)
{
    const QString nombre = QString::fromLatin1(campo.nombre);
    return ds.findField(nombre) != nullptr ? nombre : QString::fromLatin1(campo.delServidor);
}

} // namespace

int ModeloTablasDiccion::rowCount(const QModelIndex &parent) const
{
    // The list is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : kCodigos;
}

QVariant ModeloTablasDiccion::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    // Row and code differ by a fixed offset: row 0 is kPrimerCodigo, row 1 the code after it.
    // muestraDato subtracts the same offset to go back.
    const int codigo = index.row() + kPrimerCodigo;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return tituloEntidad(TipoEntidad(codigo));
    case Qt::UserRole:
        return codigo;
    default:
        return {};
    }
}

void ModeloTablasDiccion::refresca()
{
    // Titles are looked up each time data() is called and never stored here, so announcing the
    // change is enough to make the views read them again.
    emit dataChanged(index(0), index(kCodigos - 1), {Qt::DisplayRole, Qt::EditRole});
}

ComboTablasDiccion::ComboTablasDiccion(QWidget *parent)
    : QComboBox(parent)
    , m_modelo(new ModeloTablasDiccion(this))
{
    setEditable(false);
    // The 65 536 entries are never measured nor laid out one by one.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(40);
    auto *lista = new QListView(this);
    // With uniform sizes the view measures one item and applies that size to the rest.
    lista->setUniformItemSizes(true);
    lista->setLayoutMode(QListView::Batched);
    setView(lista);
    setModel(m_modelo);
    setMaxVisibleItems(20);
    setCurrentIndex(-1);
    // A field of any other type is refused, because the combo box reads and writes the code as an
    // integer.
    m_link.checkField = [](const Field &field) {
        const FieldType t = field.dataType();
        if (t != FieldType::SmallInt && t != FieldType::Integer && t != FieldType::Word) {
            throw InvalidFieldTypeError(
                QStringLiteral("La tabla del diccionario sólo se enlaza con un campo entero"));
        }
    };
    // While the list is open, a data change must not reset the current row under the user's
    // selection; hidePopup catches up afterwards if the record is not being edited.
    m_link.onDataChange = [this] {
        if (!(view() != nullptr && view()->isVisible())) {
            muestraDato();
        }
    };
    m_link.onUpdateData = [this] { escribeCampo(); };
    // activated is emitted for the user's choices only, so the setCurrentIndex calls made here do
    // not come back as edits.
    connect(this, &QComboBox::activated, this, [this] { cambioElegido(); });
}

ComboTablasDiccion::~ComboTablasDiccion()
{
    // Detaches the link while the combo box is still whole, since its callbacks use this object.
    m_link.setDataSource(nullptr);
}

void ComboTablasDiccion::setDataSource(DataSource *source)
{
    m_link.setDataSource(source);
}

void ComboTablasDiccion::setDataField(const QString &name)
{
    m_link.setFieldName(name);
    muestraDato();
}

void ComboTablasDiccion::muestraDato()
{
    const Field *f = m_link.field();
    int fila = -1;
    if (f != nullptr && !f->isNull()) {
        // The subtraction is done in 64 bits so that an extreme field value cannot overflow. A
        // null field or a code outside the model's range leaves the row at -1, which shows no
        // choice.
        const qint64 p = qint64(f->asInteger()) - ModeloTablasDiccion::kPrimerCodigo;
        if (p >= 0 && p < ModeloTablasDiccion::kCodigos) {
            fila = int(p);
        }
    }
    if (fila != currentIndex()) {
        // Showing the record's value is not a user's change, so listeners get no signal for it.
        const QSignalBlocker bloqueo(this);
        setCurrentIndex(fila);
    }
}

void ComboTablasDiccion::escribeCampo()
{
    if (Field *f = m_link.field()) {
        // The last argument is true when no row is chosen, so that case is told apart from a real
        // code.
        escribeEnteroEnlazado(*f, codigo(), currentIndex() < 0);
    }
}

void ComboTablasDiccion::cambioElegido()
{
    // Asking the record to edit shows the field's value again: the choice is put back afterwards.
    const int elegido = currentIndex();
    // When the record refuses to be edited, the field's value replaces the rejected choice.
    // Without a bound field the choice simply stays.
    if (m_link.field() != nullptr && !m_link.edit()) {
        muestraDato();
        return;
    }
    if (currentIndex() != elegido) {
        const QSignalBlocker bloqueo(this);
        setCurrentIndex(elegido);
    }
    if (m_link.field() != nullptr) {
        // Only marks the change; the field is written when the link asks for the data through
        // onUpdateData.
        m_link.modified();
    }
}

void ComboTablasDiccion::showPopup()
{
    if (m_link.field() != nullptr) {
        // Editing starts before the list is visible, so the data change it causes is still shown.
        // The result is not checked: the list opens even when the record cannot be edited, and
        // hidePopup then restores the value.
        m_link.edit();
    }
    QComboBox::showPopup();
}

void ComboTablasDiccion::hidePopup()
{
    QComboBox::hidePopup();
    if (m_link.field() != nullptr && !m_link.isEditing()) {
        muestraDato();
    }
}

void ComboTablasDiccion::keyPressEvent(QKeyEvent *event)
{
    // On a bound field, Escape shows the stored value again, and accepting the event keeps it from
    // reaching the parent.
    if (event->key() == Qt::Key_Escape && m_link.field() != nullptr) {
        muestraDato();
        event->accept();
        return;
    }
    // Arrows and typed letters can change the row with the list closed, so the row is compared
    // before and after the base class handles the key.
    const int antes = currentIndex();
    QComboBox::keyPressEvent(event);
    if (currentIndex() != antes) {
        cambioElegido();
    }
}

void ComboTablasDiccion::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // Switching windows or opening a popup does not count as leaving the control, so nothing is
    // written yet.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return;
    }
    // Writing the field may throw, and an exception must not leave a Qt event handler, so the
    // error is shown here.
    try {
        m_link.updateRecord();
    } catch (const std::exception &e) {
        muestraErrorEnlazado(e);
    }
}

EditDiccion::EditDiccion(DmBaseDiccionario &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kEditDiccionCaption));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    auto *forma = new QFormLayout(areaEdicion());
    m_tabla = new ComboTablasDiccion(areaEdicion());
    m_tabla->setObjectName(QStringLiteral("DI_CLASIFI"));
    forma->addRow(QStringLiteral("Tabla:"), m_tabla);
    // Adds a labelled text control to the form; the order of the calls is the order of the rows.
    const auto edita = [&](const char *nombre, const char *titulo) {
        auto *e = new VelaDBEdit(areaEdicion());
        e->setObjectName(QString::fromLatin1(nombre));
        forma->addRow(QString::fromUtf8(titulo), e);
        return e;
    };
    m_nombre = edita(kEdDiNombre.nombre, "Nombre del Campo:");
    m_titulo = edita(kEdDiTitulo.nombre, "Descripción:");
    m_ancho = new VelaDBNumero(areaEdicion());
    m_ancho->setObjectName(QString::fromLatin1(kEdDiAncho.nombre));
    m_ancho->setMascaraNumerica(MascaraNumerica::mnEmpleado);
    forma->addRow(QStringLiteral("Ancho:"), m_ancho);
    m_mascara = edita(kEdDiMascara.nombre, "Máscara:");
    m_claves = edita(kEdDiClaves.nombre, "Palabras Claves:");
    m_corto = edita(kEdDiCorto.nombre, "Título Corto:");
    m_confidencial = new CheckTabla(QStringLiteral("Confidencial"), areaEdicion());
    m_confidencial->setObjectName(QString::fromLatin1(kEdDiConfidencial.nombre));
    // The field stores "S" when checked and "N" when not.
    m_confidencial->setValores(QStringLiteral("S"), QStringLiteral("N"));
    forma->addRow(QString(), m_confidencial);
    setFirstControl(m_tabla);
    resize(520, 300);
}

void EditDiccion::conectaDatos()
{
    // The titles must be loaded before refresca makes the combo box read them again.
    m_dm.llenaArregloEntidades();
    m_tabla->modelo()->refresca();
    VelaClientDataSet &ds = m_dm.cdsDiccion();
    // The data set is connected before any binding because edDiNombreCampo picks each name from
    // the fields it finds there; run earlier, it would fall back to the second name.
    m_dm.conectaDiccion();
    dataSource()->setDataSet(&ds);
    m_tabla->setDataSource(dataSource());
    m_tabla->setDataField(edDiNombreCampo(ds, kEdDiTabla));
    const std::pair<VelaDBEdit *, const EditDiccionCampo *> textos[] = {
        {m_nombre, &kEdDiNombre}, {m_titulo, &kEdDiTitulo}, {m_mascara, &kEdDiMascara},
        {m_claves, &kEdDiClaves}, {m_corto, &kEdDiCorto},
    };
    for (const auto &[edit, campo] : textos) {
        edit->setDataSource(dataSource());
        edit->setDataField(edDiNombreCampo(ds, *campo));
    }
    m_ancho->setDataSource(dataSource());
    m_ancho->setDataField(edDiNombreCampo(ds, kEdDiAncho));
    m_confidencial->setDataSource(dataSource());
    m_confidencial->setDataField(edDiNombreCampo(ds, kEdDiConfidencial));
}

bool EditDiccion::puedeAgregar(QString &mensaje) const
{
    // Additions are refused whatever the state of the record, and the message gives the reason to
    // show. puedeBorrar does the same for deletions.
    mensaje = QString::fromUtf8(kEditDiccionNoAgrega);
    return false;
}

bool EditDiccion::puedeBorrar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(kEditDiccionNoBorra);
    return false;
}

} // namespace cardo
