/*
 * Builds and drives two dialogs, one for medical insurance policies and one for their validities,
 * both working on data sets held by DmCatalogos. The policy dialog filters the validities by the
 * current policy's code; its buttons put a row in insert or edit and then call the data module's
 * hook to open an editor for that data set. The validity dialog binds to the same data set, so it
 * finds the row already open and only posts or cancels it. Controls are bound by object name,
 * which therefore has to equal the field name.
 */
#include "catalogos/widgets/edita_seguros_gastos_medicos.h"

#include "catalogos/dm_catalogos.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/validador_mayusculas.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_numero.h"
#include "ui/tablas/enlaza_controles.h"
#include "ui/tablas/memo_tabla.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kSgmCaption = QString::fromUtf8("Seguro de Gastos Médicos");
const QString kSgmVigencia = QStringLiteral("Vigencia");
const QString kSgmSinModificar = QStringLiteral("No Tiene Permiso Para Modificar Registros");
const QString kSgmSinAgregar = QStringLiteral("No Tiene Permiso Para Agregar Registros");
const QString kSgmSinBorrar = QStringLiteral("No Tiene Permiso Para Borrar Registros");

// The validity columns the grid shows, with their titles. conectaDatos hides all the fields first
// and then reveals these, so a field left out of this list stays hidden.
constexpr std::pair<const char *, const char *> kSgmColumnas[] = {
    {"PV_REFEREN", "Referencia"}, {"PV_FEC_INI", "Inicio"},    {"PV_FEC_FIN", "Final"},
    {"PV_CFIJO", "Costo Fijo"},   {"PV_STITULA", "Titulares"}, {"PV_SDEPEND", "Dependientes"},
};

// The builder of both dialogs' forms: each control named after its field and listed to be bound.
class FormaSgm final
{
public:
    // Keeps a reference to the caller's vector, which must outlive the builder. The builder itself
    // is needed only while the form is put together, since the widgets belong to the parent.
    FormaSgm(QFormLayout *forma, QWidget *padre, std::vector<QWidget *> &controles)
        : m_forma(forma)
        , m_padre(padre)
        , m_controles(controles)
    {}
    // The length limit is 40 characters unless the call gives another, as the telephones do with
    // 30.
    VelaDBEdit *texto(const char *campo, const char *etiqueta, int largo = 40)
    {
        auto *edit = new VelaDBEdit(m_padre);
        edit->setMaxLength(largo);
        return agrega(edit, campo, etiqueta);
    }
    // Starts from texto, so the control is already named, added to the form and listed when the
    // code rules are put on it. The validator is a child of the edit and is destroyed with it.
    VelaDBEdit *codigo(const char *campo, const char *etiqueta, int largo)
    {
        VelaDBEdit *edit = texto(campo, etiqueta, largo);
        edit->setValidator(new ValidadorMayusculas(edit));
        edit->setReglaCaracteres(ReglaCaracteres::Codigo);
        edit->setMaximumWidth(140);
        return edit;
    }
    VelaDBNumero *numero(const char *campo, const char *etiqueta, MascaraNumerica mascara)
    {
        auto *numero = new VelaDBNumero(m_padre);
        numero->setMascaraNumerica(mascara);
        numero->setMaximumWidth(140);
        return agrega(numero, campo, etiqueta);
    }
    VelaDBFecha *fecha(const char *campo, const char *etiqueta)
    {
        auto *fecha = new VelaDBFecha(m_padre);
        fecha->setMaximumWidth(160);
        return agrega(fecha, campo, etiqueta);
    }
    VelaDBKeyCombo *lista(const char *campo, const char *etiqueta, ListasFijas lista)
    {
        auto *combo = new VelaDBKeyCombo(m_padre);
        combo->setListaFija(lista);
        combo->setMaximumWidth(260);
        return agrega(combo, campo, etiqueta);
    }
    MemoTabla *memo(const char *campo, const char *etiqueta)
    {
        auto *memo = new MemoTabla(m_padre);
        memo->setMinimumHeight(60);
        return agrega(memo, campo, etiqueta);
    }
    // Does not go through agrega: the line is named but not listed, so it is neither bound to a
    // data source nor enabled and disabled with the others. Its text has to be set by hand, and
    // without a focus policy the Tab key passes over it.
    QLineEdit *soloLectura(const char *nombre, const char *etiqueta)
    {
        auto *edit = new QLineEdit(m_padre);
        edit->setObjectName(QString::fromLatin1(nombre));
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        m_forma->addRow(QString::fromUtf8(etiqueta), edit);
        return edit;
    }

private:
    // The common end of the builder methods. The object name set here is the key for
    // enlazaControlesPorNombre and for control(), and the list also decides which widgets
    // habilitaControles reaches. Returning the concrete type lets the caller go on configuring the
    // control.
    template <class W> W *agrega(W *w, const char *campo, const char *etiqueta)
    {
        w->setObjectName(QString::fromLatin1(campo));
        m_forma->addRow(QString::fromUtf8(etiqueta), w);
        m_controles.push_back(w);
        return w;
    }
    QFormLayout *m_forma;
    QWidget *m_padre;
    std::vector<QWidget *> &m_controles;
};

// The match is exact and case sensitive. The result is null when no listed control has that name,
// which includes the read-only lines made by soloLectura.
QWidget *sgmControl(const std::vector<QWidget *> &controles, const QString &campo)
{
    for (QWidget *w : controles) {
        if (w->objectName() == campo) {
            return w;
        }
    }
    return nullptr;
}

// The layout is installed on the group by its constructor, so rows added to the returned form
// appear inside the box.
QFormLayout *sgmGrupo(QVBoxLayout *columna, QWidget *padre, const char *titulo)
{
    auto *grupo = new QGroupBox(QString::fromUtf8(titulo), padre);
    auto *forma = new QFormLayout(grupo);
    columna->addWidget(grupo);
    return forma;
}

} // namespace

EditSeguroGastosMedicos::EditSeguroGastosMedicos(DmCatalogos &dm, QWidget *parent)
    : BaseEdicionRenglon(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditSeguroGastosMedicos"));
    setWindowTitle(kSgmCaption);
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kAyuda);

    // Both columns get a stretch of 1 and so share the width equally: general data on the left,
    // contacts on the right.
    auto *columnas = new QHBoxLayout(datos());
    columnas->setContentsMargins(12, 8, 12, 8);
    auto *izquierda = new QVBoxLayout;
    auto *derecha = new QVBoxLayout;
    columnas->addLayout(izquierda, 1);
    columnas->addLayout(derecha, 1);
    auto *generales = new QFormLayout;
    izquierda->addLayout(generales);
    FormaSgm g(generales, datos(), m_controles);
    VelaDBEdit *codigo = g.codigo("PM_CODIGO", "Código:", 8);
    codigo->setConfirmEdit(true);
    g.texto("PM_NUMERO", "No. Póliza:", 30);
    g.texto("PM_DESCRIP", "Descripción:");
    g.lista("PM_TIPO", "Tipo:", ListasFijas::lfTipoSGM);
    g.texto("PM_ASEGURA", "Aseguradora:");
    g.texto("PM_BROKER", "Broker:");
    g.texto("PM_TEL_BRK", "Teléfono Broker:", 30);
    g.memo("PM_OBSERVA", "Observaciones:");
    // Each row describes one contact box: its title and the four fields it edits. The first row,
    // for example, gives the box " Contacto 1 " with PM_NOM_CT1, PM_COR_CT1, PM_TEL1CT1 and
    // PM_TEL2CT1.
    const struct
    {
        const char *titulo;
        const char *nombre;
        const char *correo;
        const char *tel1;
        const char *tel2;
    } contactos[] = {
        {" Contacto 1 ", "PM_NOM_CT1", "PM_COR_CT1", "PM_TEL1CT1", "PM_TEL2CT1"},
        {" Contacto 2 ", "PM_NOM_CT2", "PM_COR_CT2", "PM_TEL1CT2", "PM_TEL2CT2"},
    };
    for (const auto &c : contactos) {
        // Each box has its own builder, but they all add to m_controles, so the contacts are bound
        // and enabled together with the general fields.
        FormaSgm f(sgmGrupo(derecha, datos(), c.titulo), datos(), m_controles);
        f.texto(c.nombre, "Nombre:");
        f.texto(c.correo, "Correo:", 60);
        f.texto(c.tel1, "Teléfono 1:", 30);
        f.texto(c.tel2, "Teléfono 2:", 30);
    }
    derecha->addStretch(1);
    pageControl()->setTabText(pageControl()->indexOf(datos()), QStringLiteral("Generales"));
    pageControl()->setTabText(pageControl()->indexOf(tabla()), QStringLiteral("Vigencias"));
    gridRenglones()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFirstControl(codigo);

    for (QPushButton *b : {bbAgregar(), bbBorrar(), bbModificar()}) {
        // Removes every clicked connection from these buttons to this dialog; otherwise a click
        // would run an earlier handler as well as the one connected below. It has to come before
        // those connects, because it would remove them too.
        disconnect(b, &QPushButton::clicked, this, nullptr);
    }
    connect(bbAgregar(), &QPushButton::clicked, this, enSlot(this, [this] { agregaVigencia(); }));
    connect(bbModificar(), &QPushButton::clicked, this, enSlot(this, [this] { modificaVigencia(); }));
    connect(bbBorrar(), &QPushButton::clicked, this, enSlot(this, [this] { borraVigencia(); }));
    // Activating a row does the same as the modify button. The empty test comes first because
    // modificaVigencia checks the right before it looks for a row, and would show the refusal
    // message over an empty grid.
    connect(gridRenglones(), &VelaDbGrid::recordActivated, this, enSlot(this, [this] {
                if (!m_dm.cdsVigenciasSGM().isEmpty()) {
                    modificaVigencia();
                }
            }));
    // A null field is taken as a change of the whole record, so the validities are filtered again.
    // A change to a single field, such as typing in the description, leaves the filter alone.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr) {
            filtraVigencias();
        }
    });
    resize(720, 460);
}

QWidget *EditSeguroGastosMedicos::control(const QString &campo) const
{
    return sgmControl(m_controles, campo);
}

// Field visibility and titles are set before the grid receives the data set, and the controls are
// bound once their data source has one.
void EditSeguroGastosMedicos::conectaDatos()
{
    VelaLookupDataSet &polizas = m_dm.cdsSegGastosMed();
    polizas.conectar();
    VelaLookupDataSet &vigencias = m_dm.cdsVigenciasSGM();
    // With an inactive data set the loop does not run and no field is hidden.
    for (int i = 0; vigencias.isActive() && i < vigencias.fieldCount(); ++i) {
        vigencias.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : kSgmColumnas) {
        if (Field *f = vigencias.findField(QString::fromLatin1(campo))) {
            f->setDisplayLabel(QString::fromUtf8(titulo));
            f->setVisible(true);
        }
    }
    dataSource()->setDataSet(&polizas);
    // Detaching first makes the next call a fresh attachment even when the same data set was
    // already there.
    dsRenglon()->setDataSet(nullptr);
    dsRenglon()->setDataSet(&vigencias);
    enlazaControlesPorNombre(m_controles, dataSource());
    filtraVigencias();
}

// Runs on connecting, on showing and on each whole-record change of the policy. It does nothing
// while a validity is being edited, so the row being typed is not disturbed by a new filter.
void EditSeguroGastosMedicos::filtraVigencias()
{
    if (!m_dm.cdsSegGastosMed().isActive()) {
        return;
    }
    VelaLookupDataSet &vigencias = m_dm.cdsVigenciasSGM();
    if (vigencias.isActive() && !vigencias.isEditing()) {
        // Quotes in the code are doubled to keep the filter expression well formed: A'1 becomes
        // PM_CODIGO = 'A''1'. The string is a local copy because replace changes it in place.
        QString codigo = m_dm.cdsSegGastosMed().field(QStringLiteral("PM_CODIGO")).asString();
        vigencias.setFilter(
            QStringLiteral("PM_CODIGO = '%1'").arg(codigo.replace(u'\'', QStringLiteral("''"))));
        vigencias.setFiltered(true);
    }
}

void EditSeguroGastosMedicos::habilitaControles()
{
    // The base goes first so that the states set below have the last word.
    BaseEdicionRenglon::habilitaControles();
    // A new policy: its fields follow the add right and its validities wait for it; otherwise
    // the fields follow the modify right.
    const bool inserta = insertando();
    // A record already in edit keeps its fields enabled whatever the right says.
    const bool campos = checkDerechos(inserta ? kBitAlta : kBitModificacion) || editando();
    for (QWidget *w : m_controles) {
        w->setEnabled(campos);
    }
    for (QPushButton *b : {bbAgregar(), bbBorrar(), bbModificar()}) {
        b->setEnabled(!inserta);
    }
}

// The dialog comes up on the validities page each time it is shown. The filter is applied again
// because hideEvent switched it off.
void EditSeguroGastosMedicos::showEvent(QShowEvent *event)
{
    BaseEdicionRenglon::showEvent(event);
    pageControl()->setCurrentWidget(tabla());
    filtraVigencias();
}

void EditSeguroGastosMedicos::hideEvent(QHideEvent *event)
{
    BaseEdicionRenglon::hideEvent(event);
    // The data set is shared through the data module, so the filter is lifted here; otherwise its
    // other users would go on seeing the validities of one policy only.
    m_dm.cdsVigenciasSGM().setFiltered(false);
}

// Adding, modifying and deleting a validity all ask for this one right. The refusal is shown here,
// so callers simply return on false.
bool EditSeguroGastosMedicos::puedeModificarVigencias()
{
    if (checkDerechos(kBitModificacion)) {
        return true;
    }
    dialogoInformacion(kSgmCaption, kSgmSinModificar, 0);
    return false;
}

// The row must be in insert before the hook runs, because the hook receives only the data set's
// name and the validity dialog works on whatever row is open. A validity already being edited
// blocks a second one.
void EditSeguroGastosMedicos::agregaVigencia()
{
    VelaLookupDataSet &vigencias = m_dm.cdsVigenciasSGM();
    if (!puedeModificarVigencias() || vigencias.isEditing()) {
        return;
    }
    vigencias.append();
    // The hook may be unset, so it is tested before the call.
    if (m_dm.abreEdicion) {
        m_dm.abreEdicion(vigencias.name());
    }
}

// Same order as agregaVigencia: the row is put in edit first, then its dialog is opened. An empty
// grid has no row to edit.
void EditSeguroGastosMedicos::modificaVigencia()
{
    VelaLookupDataSet &vigencias = m_dm.cdsVigenciasSGM();
    if (!puedeModificarVigencias() || vigencias.isEditing() || vigencias.isEmpty()) {
        return;
    }
    vigencias.edit();
    if (m_dm.abreEdicion) {
        m_dm.abreEdicion(vigencias.name());
    }
}

// The right is checked before the question, so a user without it is not asked to confirm. The
// empty test also comes before the dialog and skips it when there is nothing to delete.
void EditSeguroGastosMedicos::borraVigencia()
{
    if (!puedeModificarVigencias()) {
        return;
    }
    VelaLookupDataSet &vigencias = m_dm.cdsVigenciasSGM();
    if (vigencias.isEmpty() ||
        !dialogoConfirma(kSgmCaption, QString::fromUtf8("¿Seguro de Borrar Registro?"), 0, MsgDlgBtn::mbNo)) {
        return;
    }
    vigencias.deleteRecord();
}

// Only a successful search moves the policy. The description is filled for the call but not used;
// the key alone locates the record.
void EditSeguroGastosMedicos::doLookup()
{
    VelaLookupDataSet &polizas = m_dm.cdsSegGastosMed();
    QString llave;
    QString descripcion;
    if (polizas.searchDevEx(QString(), llave, descripcion, false, false)) {
        polizas.locate(QStringLiteral("PM_CODIGO"), llave);
    }
}

EditCatVigenciasSGM::EditCatVigenciasSGM(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditCatVigenciasSGM"));
    setWindowTitle(kSgmVigencia);
    setIndexDerechos(EditSeguroGastosMedicos::kDerecho);
    setProperty("helpCtx", EditSeguroGastosMedicos::kAyuda);
    auto *columna = new QVBoxLayout(areaEdicion());
    columna->setContentsMargins(12, 8, 12, 8);
    auto *poliza = new QFormLayout;
    columna->addLayout(poliza);
    // The builder needs a list, but soloLectura never adds to it, so this one stays empty and can
    // end with the constructor.
    std::vector<QWidget *> ninguno;
    FormaSgm p(poliza, areaEdicion(), ninguno);
    m_numero = p.soloLectura("PM_NUMERO", "No. Póliza:");
    m_descripcion = p.soloLectura("PM_DESCRIP", "Descripción:");
    m_tipo = p.soloLectura("PM_TIPO", "Tipo:");
    auto *forma = new QFormLayout;
    columna->addLayout(forma);
    // This builder and the three after it feed the same list, each for its own part of the dialog.
    FormaSgm f(forma, areaEdicion(), m_controles);
    VelaDBEdit *referencia = f.codigo("PV_REFEREN", "Referencia:", 20);
    FormaSgm v(sgmGrupo(columna, areaEdicion(), " Vigencia de la Póliza "), areaEdicion(), m_controles);
    v.fecha("PV_FEC_INI", "De:");
    v.fecha("PV_FEC_FIN", "Al:");
    FormaSgm c(sgmGrupo(columna, areaEdicion(), " Condiciones "), areaEdicion(), m_controles);
    // The label is empty because the title of the box already names the field.
    c.memo("PV_CONDIC", "");
    auto *otros = new QFormLayout;
    columna->addLayout(otros);
    FormaSgm o(otros, areaEdicion(), m_controles);
    o.texto("PV_TEXTO", "Texto:", 30);
    o.numero("PV_NUMERO", "Número:", MascaraNumerica::mnNumeroGlobal);
    o.numero("PV_CFIJO", "Costo Fijo:", MascaraNumerica::mnPesos);
    setFirstControl(referencia);
    resize(460, 520);
}

QWidget *EditCatVigenciasSGM::control(const QString &campo) const
{
    return sgmControl(m_controles, campo);
}

void EditCatVigenciasSGM::conectaDatos()
{
    dataSource()->setDataSet(&m_dm.cdsVigenciasSGM());
    enlazaControlesPorNombre(m_controles, dataSource());
}

// The policy's data is copied at each showing, not bound, so it is as current as the last time the
// dialog was shown.
void EditCatVigenciasSGM::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    VelaLookupDataSet &polizas = m_dm.cdsSegGastosMed();
    if (polizas.isActive()) {
        m_numero->setText(polizas.field(QStringLiteral("PM_NUMERO")).asString());
        m_descripcion->setText(polizas.field(QStringLiteral("PM_DESCRIP")).asString());
        // The kind is stored as a number and turned into text with the same fixed list that fills
        // the policy's combo.
        m_tipo->setText(
            obtieneElemento(ListasFijas::lfTipoSGM, polizas.field(QStringLiteral("PM_TIPO")).asInteger()));
    }
}

void EditCatVigenciasSGM::escribirCambios()
{
    VelaLookupDataSet &vigencias = m_dm.cdsVigenciasSGM();
    // Read before posting, since postData ends the insert state and the test below could no longer
    // tell a new row from a modified one.
    const bool inserta = vigencias.state() == DataSetState::Insert;
    vigencias.postData();
    if (inserta) {
        vigencias.last();
    }
}

// Drops the insert or edit that the policy dialog started before opening this one.
void EditCatVigenciasSGM::cancelarCambios()
{
    m_dm.cdsVigenciasSGM().cancel();
}

void EditCatVigenciasSGM::habilitaControles()
{
    BaseEdicion::habilitaControles();
    // A new validity has its fields enabled without asking again: agregaVigencia checked the
    // modify right before appending it.
    const bool campos = insertando() || checkDerechos(kBitModificacion) || editando();
    for (QWidget *w : m_controles) {
        w->setEnabled(campos);
    }
}

// This and the two methods below all depend on the modify right of the policies, not on separate
// add or delete rights. The message is filled in either case, so it means something only when the
// result is false.
bool EditCatVigenciasSGM::puedeAgregar(QString &mensaje) const
{
    mensaje = kSgmSinAgregar;
    return checkDerechos(kBitModificacion);
}

bool EditCatVigenciasSGM::puedeBorrar(QString &mensaje) const
{
    mensaje = kSgmSinBorrar;
    return checkDerechos(kBitModificacion);
}

bool EditCatVigenciasSGM::puedeModificar(QString &mensaje) const
{
    mensaje = kSgmSinModificar;
    return checkDerechos(kBitModificacion);
}

} // namespace cardo
