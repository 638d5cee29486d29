/*
 * Edits job-profile sections, their fields, the profiles and their description rows, and creates
 * new profiles in a wizard. The form controls are mostly created through one row builder, which
 * names each after its field and lists it; after the data set is opened, the binding step uses
 * those names. The data sets belong to DmCatalogos and are shared by the dialogs, while the
 * profile state holds the selected section and the field definitions from which the
 * description-row dialog is generated. creaDialogoPerfiles picks a dialog by data set name, and
 * instalaEdicionPerfiles must run before description rows or the wizard can open their forms.
 */
#include "catalogos/widgets/perfiles_dialogos.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/perfiles.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "settings/widgets/construye_forma_campos.h"
#include "ui/core/validador_mayusculas.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/forms/barra_edicion.h"
#include "ui/tablas/enlaza_controles.h"
#include "ui/tablas/memo_tabla.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace cardo {

namespace {

const QString kPerfilesSeccionCaption = QString::fromUtf8("Sección de Perfil");
const QString kPerfilesCampoCaption = QStringLiteral("Campo de Perfil");
const QString kPerfilesPerfilCaption = QStringLiteral("Perfil de Puesto");
const QString kPerfilesWizardCaption = QStringLiteral("Perfil Nuevo");
const QString kPerfilesSinSecciones = QStringLiteral("No existen secciones de perfil creadas");
const QString kPerfilesSinCampos = QString::fromUtf8("No existen campos definidos para esta sección");
const QString kPerfilesSinPermisoAgregar = QStringLiteral("No tiene permiso para agregar");
const QString kPerfilesSinPermisoModificar = QStringLiteral("No tiene permiso para modificar");
const QString kPerfilesSinPermisoBorrar = QStringLiteral("No tiene permiso para borrar");
const QString kPerfilesSinPermisoOrden = QStringLiteral("No tiene permiso para cambiar el orden");
const QString kPerfilesSinDatosModificar = QStringLiteral("No hay datos para modificar");
const QString kPerfilesSinDatosBorrar = QStringLiteral("No hay datos para borrar");
const QString kPerfilesSinDatosOrden = QStringLiteral("No hay datos para cambiar orden");
// Starts with a blank because construyeGrid appends it to a column name.
const QString kPerfilesCampoNoDefinido = QString::fromUtf8(" no se ha definido en la Descripción de Puestos");
const QString kPerfilesFaltaPuesto = QStringLiteral("Falta especificar el puesto");
const QString kPerfilesYaTienePerfil = QStringLiteral("El puesto seleccionado ya tiene asignado un perfil");
const QString kPerfilesAdvertencia =
    QString::fromUtf8("Al aplicar este proceso se creará el perfil con las indicaciones señaladas.");

// A form row builder of the profile dialogs: each control is named after its field and kept in
// the dialog's list for binding.
class FormaPerfiles
{
public:
    // Keeps a reference to the dialog's list, not a copy. Several builders can fill the same list,
    // one per page, and a builder must not outlive the dialog that owns it.
    FormaPerfiles(QWidget *padre, QFormLayout *forma, std::vector<QWidget *> &controles)
        : m_padre(padre)
        , m_forma(forma)
        , m_controles(controles)
    {}
    // The object name is also the key for perfilesControl and for binding, so campo must be
    // spelled exactly like the data field. A null label adds no row: the control is still listed,
    // and the caller has to put it into a layout, as is done where two controls share one row.
    template <class W> W *agrega(W *w, const char *campo, const char *etiqueta)
    {
        w->setObjectName(QString::fromLatin1(campo));
        m_controles.push_back(w);
        if (etiqueta != nullptr) {
            m_forma->addRow(QString::fromUtf8(etiqueta), w);
        }
        return w;
    }
    // largo caps the number of characters that can be typed.
    VelaDBEdit *texto(const char *campo, const char *etiqueta, int largo)
    {
        auto *e = new VelaDBEdit(m_padre);
        e->setMaxLength(largo);
        return agrega(e, campo, etiqueta);
    }
    VelaDBNumero *numero(const char *campo, const char *etiqueta, MascaraNumerica mascara)
    {
        auto *n = new VelaDBNumero(m_padre);
        n->setMascaraNumerica(mascara);
        return agrega(n, campo, etiqueta);
    }
    MemoTabla *memo(const char *campo, const char *etiqueta)
    {
        auto *m = new MemoTabla(m_padre);
        m->setMinimumHeight(60);
        return agrega(m, campo, etiqueta);
    }
    // The fixed list supplies the choices, so no lookup data set has to be opened for this
    // control.
    VelaDBKeyCombo *combo(const char *campo, const char *etiqueta, ListasFijas lista)
    {
        auto *c = new VelaDBKeyCombo(m_padre);
        c->setListaFija(lista);
        return agrega(c, campo, etiqueta);
    }

private:
    // Neither the parent nor the layout is owned; the builder is a temporary used inside a
    // constructor.
    QWidget *m_padre;
    QFormLayout *m_forma;
    std::vector<QWidget *> &m_controles;
};

// Searches in creation order for an exact, case-sensitive name and returns the first match, or
// nullptr for a name the dialog does not have. Controls placed outside the builder, such as the
// sex buttons, are not found here.
QWidget *perfilesControl(const std::vector<QWidget *> &controles, const QString &campo)
{
    for (QWidget *w : controles) {
        if (w->objectName() == campo) {
            return w;
        }
    }
    return nullptr;
}

// The first data control of a page, looking into its containers in order.
QWidget *perfilesPrimerEditor(QWidget *padre)
{
    // Walks the children depth first. With a label followed by a container that holds an edit, the
    // label yields nothing, the container is entered and its edit is returned. A page without data
    // controls gives nullptr.
    for (QObject *o : padre->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w == nullptr) {
            continue;
        }
        // The type is tested before going inside, so a composite control is returned itself and
        // not one of its inner widgets. The list widget is recognised by class name.
        if (qobject_cast<VelaDBEdit *>(w) || qobject_cast<VelaDBNumero *>(w) ||
            qobject_cast<VelaDBFecha *>(w) || qobject_cast<VelaDBKeyLookup *>(w) ||
            qobject_cast<MemoTabla *>(w) || qobject_cast<VelaDBKeyCombo *>(w) ||
            qobject_cast<QPlainTextEdit *>(w) || w->inherits("QListWidget")) {
            return w;
        }
        if (QWidget *dentro = perfilesPrimerEditor(w)) {
            return dentro;
        }
    }
    return nullptr;
}

// The requirement controls of a profile, in the dialog and in the wizard.
void perfilesRequisitos(FormaPerfiles &f, QWidget *padre, QFormLayout *forma, DataSource *fuente,
                        VelaDBKeyCombo *&estudio, SexoPerfil *&sexo)
{
    // estudio and sexo are output parameters: the wizard keeps both for its summary, the profile
    // dialog only the second.
    estudio = f.combo("PF_ESTUDIO", "Escolaridad:", ListasFijas::lfEstudios);
    f.numero("PF_EXP_PTO", "Años de experiencia:", MascaraNumerica::mnDiasNoFraccion)->setMaximumWidth(60);
    auto *edades = new QHBoxLayout;
    // Both ages are created without a label because they share one row, "Edad entre: [min] y
    // [max]".
    VelaDBNumero *minima = f.numero("PF_EDADMIN", nullptr, MascaraNumerica::mnDiasNoFraccion);
    VelaDBNumero *maxima = f.numero("PF_EDADMAX", nullptr, MascaraNumerica::mnDiasNoFraccion);
    minima->setMaximumWidth(60);
    maxima->setMaximumWidth(60);
    edades->addWidget(minima);
    edades->addWidget(new QLabel(QStringLiteral("y"), padre));
    edades->addWidget(maxima);
    edades->addStretch(1);
    forma->addRow(QStringLiteral("Edad entre:"), edades);
    // Not added through the builder, so binding by name skips it. It reads and writes PF_SEXO
    // itself through fuente, and its owner has to call muestra once the data is connected.
    sexo = new SexoPerfil(fuente, padre);
    forma->addRow(QStringLiteral("Sexo:"), sexo);
    f.texto("PF_TEXTO1", "Textos adicionales (1):", 40);
    f.texto("PF_TEXTO2", "Textos adicionales (2):", 40);
    f.numero("PF_NUMERO1", "Números adicionales (1):", MascaraNumerica::mnNumeroGlobal);
    f.numero("PF_NUMERO2", "Números adicionales (2):", MascaraNumerica::mnNumeroGlobal);
}

// Holds the one wizard that is reused between showings. The QPointer turns null by itself if the
// wizard is destroyed elsewhere, so the next request creates another instead of using a dangling
// pointer.
QPointer<WizPerfil> &perfilesWizard()
{
    static QPointer<WizPerfil> wizard;
    return wizard;
}

} // namespace

// ---- Sections ----

EditSeccionPerfil::EditSeccionPerfil(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    // Each name given to the builder below must match a field of the sections data set, since
    // conectaDatos binds by name alone.
    setObjectName(QStringLiteral("EditSeccionPerfil"));
    setWindowTitle(kPerfilesSeccionCaption);
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kAyuda);
    auto *forma = new QFormLayout(areaEdicion());
    forma->setContentsMargins(12, 8, 12, 8);
    FormaPerfiles f(areaEdicion(), forma, m_controles);
    VelaDBEdit *codigo = f.texto("DT_CODIGO", "Código:", 6);
    codigo->setValidator(new ValidadorMayusculas(codigo));
    codigo->setReglaCaracteres(ReglaCaracteres::Codigo);
    codigo->setMaximumWidth(90);
    f.texto("DT_NOMBRE", "Nombre:", 40);
    f.texto("DT_INGLES", "Inglés:", 40);
    f.numero("DT_NUMERO", "Número:", MascaraNumerica::mnNumeroGlobal)->setMaximumWidth(120);
    f.texto("DT_TEXTO", "Texto:", 40);
    VelaDBNumero *orden = f.numero("DT_ORDEN", "Orden:", MascaraNumerica::mnDiasNoFraccion);
    // The position in the list is shown but cannot be typed here.
    orden->setReadOnlyBound(true);
    orden->setMaximumWidth(60);
    setFirstControl(codigo);
    resize(440, 260);
}

QWidget *EditSeccionPerfil::control(const QString &campo) const
{
    return perfilesControl(m_controles, campo);
}

// The data set is opened and given to the data source before the controls are bound, so that
// binding finds its fields.
void EditSeccionPerfil::conectaDatos()
{
    VelaLookupDataSet &s = m_dm.cdsSeccionesPerfil();
    s.conectar();
    dataSource()->setDataSet(&s);
    enlazaControlesPorNombre(m_controles, dataSource());
}

// ---- Fields of a section ----

EditCamposPerfil::EditCamposPerfil(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    // The section's code and name appear read-only above the field's own data, to show which
    // section the field belongs to without letting it be moved to another.
    setObjectName(QStringLiteral("EditCamposPerfil"));
    setWindowTitle(kPerfilesCampoCaption);
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kAyuda);
    auto *forma = new QFormLayout(areaEdicion());
    forma->setContentsMargins(12, 8, 12, 8);
    FormaPerfiles f(areaEdicion(), forma, m_controles);
    auto *seccion = new QHBoxLayout;
    VelaDBEdit *codigo = f.texto("DT_CODIGO", nullptr, 6);
    codigo->setReadOnlyBound(true);
    codigo->setMaximumWidth(80);
    VelaDBEdit *nombre = f.texto("DT_NOMBRE", nullptr, 40);
    nombre->setReadOnlyBound(true);
    seccion->addWidget(codigo);
    seccion->addWidget(nombre, 1);
    forma->addRow(QString::fromUtf8("Sección:"), seccion);
    VelaDBNumero *orden = f.numero("DF_ORDEN", "Orden:", MascaraNumerica::mnDiasNoFraccion);
    orden->setReadOnlyBound(true);
    orden->setMaximumWidth(60);
    VelaDBEdit *titulo = f.texto("DF_TITULO", "Título:", 40);
    auto *campo = new VelaDBKeyCombo(areaEdicion());
    // The keys of this combo are column names, so they have to be handled as text.
    campo->setLlaveNumerica(false);
    QStringList columnas;
    // The list takes key=text pairs, and here both sides are the same: a column X becomes "X=X",
    // so the user sees exactly the name that is stored.
    for (const QString &c : PerfilesCatalogos::columnasDescripcion()) {
        columnas.append(c + u'=' + c);
    }
    campo->setLista(columnas);
    f.agrega(campo, "DF_CAMPO", "Campo:");
    m_control = f.combo("DF_CONTROL", "Tipo:", ListasFijas::lfControles);
    // No label is passed because this row's label is created by hand and kept in a member, which
    // lets habilitaPorControl grey it together with its control. DF_VALORES below works the same
    // way.
    VelaDBNumero *limite = f.numero("DF_LIMITE", nullptr, MascaraNumerica::mnDiasNoFraccion);
    limite->setMaximumWidth(80);
    m_etiquetaLimite = new QLabel(QString::fromUtf8("Ancho límite:"), areaEdicion());
    m_etiquetaLimite->setObjectName(QStringLiteral("DF_LIMITE_LBL"));
    forma->addRow(m_etiquetaLimite, limite);
    MemoTabla *valores = f.memo("DF_VALORES", nullptr);
    m_etiquetaValores = new QLabel(QStringLiteral("Valores:"), areaEdicion());
    m_etiquetaValores->setObjectName(QStringLiteral("DF_VALORES_LBL"));
    forma->addRow(m_etiquetaValores, valores);
    setFirstControl(titulo);
    // The enabled state is worked out again both when the type is chosen and when the data source
    // reports a change, which covers moving to another record and cancelling an edit.
    connect(m_control, &VelaKeyCombo::currentIndexChanged, this, [this] { habilitaPorControl(); });
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *) { habilitaPorControl(); });
    resize(480, 360);
}

QWidget *EditCamposPerfil::control(const QString &campo) const
{
    return perfilesControl(m_controles, campo);
}

// Opens the sections before the fields that belong to them. The last call sets the enabled state
// for the first record shown, without waiting for a change.
void EditCamposPerfil::conectaDatos()
{
    m_dm.cdsSeccionesPerfil().conectar();
    VelaClientDataSet &c = m_dm.cdsCamposPerfil();
    c.conectar();
    dataSource()->setDataSet(&c);
    enlazaControlesPorNombre(m_controles, dataSource());
    habilitaPorControl();
}

// Enables the limit or the values according to the type stored in DF_CONTROL: types 0 and 1 use
// the limit, 4 and 5 the list of values, and others, such as 2, neither. With no record the type
// counts as 0, so the limit is enabled. The type is read from the data set and not from the combo,
// and a later write to the field brings another call through dataChanged.
void EditCamposPerfil::habilitaPorControl()
{
    VelaClientDataSet &c = m_dm.cdsCamposPerfil();
    const int tipo = c.isActive() && !c.isEmpty() ? c.field(QStringLiteral("DF_CONTROL")).asInteger() : 0;
    const bool conLimite = tipo == 0 || tipo == 1;
    const bool conValores = tipo == 4 || tipo == 5;
    // The cast gives both list elements one type, which a braced list in a range for requires. The
    // control lookup cannot fail here, because the constructor created a control under that name.
    for (QWidget *w : {static_cast<QWidget *>(m_etiquetaLimite), control(QStringLiteral("DF_LIMITE"))}) {
        w->setEnabled(conLimite);
    }
    for (QWidget *w : {static_cast<QWidget *>(m_etiquetaValores), control(QStringLiteral("DF_VALORES"))}) {
        w->setEnabled(conValores);
    }
}

// ---- Sex ----

SexoPerfil::SexoPerfil(DataSource *fuente, QWidget *parent)
    : QWidget(parent)
    , m_fuente(fuente)
    , m_grupo(new QButtonGroup(this))
{
    // Three radio buttons acting as one data control for PF_SEXO. Data to screen goes through
    // muestra, and screen to data through the click handler.
    setObjectName(QStringLiteral("PF_SEXO"));
    auto *caja = new QHBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    // Pairs the caption with the letter stored in the field. The letter travels as a property of
    // the button, so neither direction depends on button order.
    const struct
    {
        const char *texto;
        const char *valor;
    } opciones[] = {{"Indistinto", "I"}, {"Masculino", "M"}, {"Femenino", "F"}};
    int id = 0;
    for (const auto &o : opciones) {
        auto *r = new QRadioButton(QString::fromUtf8(o.texto), this);
        r->setObjectName(QStringLiteral("PF_SEXO_") + QLatin1String(o.valor));
        r->setProperty("valor", QString::fromLatin1(o.valor));
        m_grupo->addButton(r, id++);
        caja->addWidget(r);
    }
    caja->addStretch(1);
    // Writes the chosen letter, putting the record in edit mode first if needed, since a field can
    // be changed only while its record is being edited. Without an open data set a click changes
    // only the screen.
    auto escribe = enSlot(this, [this] {
        ClientDataSet *d = m_fuente->dataSet();
        if (d == nullptr || !d->isActive()) {
            return;
        }
        if (!d->isEditing()) {
            d->edit();
        }
        d->field(QStringLiteral("PF_SEXO")).setText(valor());
    });
    // idClicked comes from user clicks and not from setChecked, so showing a record does not write
    // back and mark it as changed. The id is ignored; the letter is read from the checked button.
    connect(m_grupo, &QButtonGroup::idClicked, this, [escribe](int) mutable { escribe(); });
    connect(fuente, &DataSource::dataChanged, this, [this](const Field *campo) {
        // Skips notices about other fields, so typing elsewhere in the form does not redraw the
        // buttons. A notice that names no field is taken to concern this one too.
        if (campo == nullptr || campo->fieldName() == QLatin1String("PF_SEXO")) {
            muestra();
        }
    });
}

// With nothing checked the answer is "I", the same default that muestra uses.
QString SexoPerfil::valor() const
{
    QAbstractButton *b = m_grupo->checkedButton();
    return b == nullptr ? QStringLiteral("I") : b->property("valor").toString();
}

// Checks the button whose letter equals the field's text; with no data set, a closed one or no
// rows, that is "I". Text that matches none of the three letters leaves the buttons as they were.
void SexoPerfil::muestra()
{
    ClientDataSet *d = m_fuente->dataSet();
    const QString v = d != nullptr && d->isActive() && !d->isEmpty()
                          ? d->field(QStringLiteral("PF_SEXO")).displayText()
                          : QStringLiteral("I");
    for (QAbstractButton *b : m_grupo->buttons()) {
        if (b->property("valor").toString() == v) {
            const QSignalBlocker bloqueo(m_grupo);
            b->setChecked(true);
        }
    }
}

// ---- The profile ----

EditPerfil::EditPerfil(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    // Builds the header with the position, and three pages: general data, requirements and
    // description rows. The header and the first two pages use separate builders that fill the
    // same control list, so a single binding call in conectaDatos covers them all. The third page
    // is a grid fed by a different data set and is not bound by name.
    setObjectName(QStringLiteral("EditPerfil"));
    setWindowTitle(kPerfilesPerfilCaption);
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kAyuda);
    auto *caja = new QVBoxLayout(areaEdicion());
    caja->setContentsMargins(8, 8, 8, 8);
    auto *encabezado = new QFormLayout;
    FormaPerfiles cabeza(areaEdicion(), encabezado, m_controles);
    auto *puesto = new QHBoxLayout;
    VelaDBEdit *codigo = cabeza.texto("PU_CODIGO", nullptr, 6);
    // The position identifies the profile, so an existing profile shows it without letting it be
    // changed.
    codigo->setReadOnlyBound(true);
    codigo->setMaximumWidth(80);
    VelaDBEdit *nombre = cabeza.texto("PU_DESCRIP", nullptr, 30);
    nombre->setReadOnlyBound(true);
    puesto->addWidget(codigo);
    puesto->addWidget(nombre, 1);
    encabezado->addRow(QStringLiteral("Puesto:"), puesto);
    caja->addLayout(encabezado);
    m_paginas = new QTabWidget(areaEdicion());
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    caja->addWidget(m_paginas, 1);

    auto *generales = new QWidget;
    generales->setObjectName(QStringLiteral("Generales"));
    auto *fGenerales = new QFormLayout(generales);
    FormaPerfiles g(generales, fGenerales, m_controles);
    auto *fecha = new VelaDBFecha(generales);
    g.agrega(fecha, "PF_FECHA", "Fecha:");
    VelaDBEdit *control1 = g.texto("PF_CONTRL1", "Códigos de control (1):", 40);
    g.texto("PF_CONTRL2", "Códigos de control (2):", 40);
    g.memo("PF_DESCRIP", "Descripción general:");
    g.memo("PF_OBJETIV", "Objetivos del puesto:");
    g.memo("PF_POSTING", "Publicación:");
    m_paginas->addTab(generales, QStringLiteral("Generales"));

    auto *requisitos = new QWidget;
    requisitos->setObjectName(QStringLiteral("Requisitos"));
    auto *fRequisitos = new QFormLayout(requisitos);
    FormaPerfiles r(requisitos, fRequisitos, m_controles);
    // Needed only to receive the shared function's output; this dialog does not use it afterwards.
    VelaDBKeyCombo *estudio = nullptr;
    perfilesRequisitos(r, requisitos, fRequisitos, dataSource(), estudio, m_sexo);
    m_paginas->addTab(requisitos, QStringLiteral("Requisitos"));

    auto *descripcion = new QWidget;
    descripcion->setObjectName(QStringLiteral("Descripcion"));
    auto *fila = new QHBoxLayout(descripcion);
    m_secciones = new QListWidget(descripcion);
    m_secciones->setObjectName(QStringLiteral("lvwSecciones"));
    m_secciones->setMaximumWidth(190);
    fila->addWidget(m_secciones);
    m_grid = new VelaDbGrid(descripcion);
    m_grid->setObjectName(QStringLiteral("GridRenglones"));
    // Cells are not edited in place: rows change through the buttons or by activating a row.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Header sorting is off because the order of the rows is itself data, changed with "Subir" and
    // "Bajar".
    m_grid->setSortingEnabled(false);
    fila->addWidget(m_grid, 1);
    auto *botones = new QVBoxLayout;
    // Creates a button, names it and stacks it in the column, so the order of the calls below is
    // the order on screen.
    const auto boton = [&](const char *nombre, const char *texto) {
        auto *b = new QPushButton(QString::fromUtf8(texto), descripcion);
        b->setObjectName(QString::fromLatin1(nombre));
        botones->addWidget(b);
        return b;
    };
    m_agregar = boton("AgregarReg", "&Agregar");
    m_modificar = boton("ModificarReg", "&Modificar");
    m_borrar = boton("BorrarReg", "&Borrar");
    m_arriba = boton("bArribaUbicacion", "Subir");
    m_abajo = boton("bAbajo", "Bajar");
    botones->addStretch(1);
    fila->addLayout(botones);
    m_paginas->addTab(descripcion, QString::fromUtf8("Descripción"));

    setFirstControl(control1);
    // The clicked item is ignored and the list's current row is used, so the handler shares
    // seleccionaSeccion with the initial selection.
    auto eligeSeccion = enSlot(this, [this] { seleccionaSeccion(m_secciones->currentRow()); });
    connect(m_secciones, &QListWidget::itemClicked, this,
            [eligeSeccion](QListWidgetItem *) mutable { eligeSeccion(); });
    connect(m_agregar, &QPushButton::clicked, this, enSlot(this, [this] { agregaRenglon(); }));
    connect(m_modificar, &QPushButton::clicked, this, enSlot(this, [this] { modificaRenglon(); }));
    auto modifica = enSlot(this, [this] { modificaRenglon(); });
    connect(m_grid, &VelaDbGrid::recordActivated, this, [modifica](int) mutable { modifica(); });
    connect(m_borrar, &QPushButton::clicked, this, enSlot(this, [this] { borraRenglon(); }));
    // The argument is the direction: 0 moves the row up, 1 down.
    connect(m_arriba, &QPushButton::clicked, this, enSlot(this, [this] { mueveRenglon(0); }));
    connect(m_abajo, &QPushButton::clicked, this, enSlot(this, [this] { mueveRenglon(1); }));
    resize(720, 520);
}

QWidget *EditPerfil::control(const QString &campo) const
{
    return perfilesControl(m_controles, campo);
}

// The list of sections is filled before the base class handles the event, because conectaDatos
// looks at the number of items to decide whether to select the first section. The toolbar is
// hidden after the base has run, so that nothing there shows it again.
void EditPerfil::showEvent(QShowEvent *event)
{
    m_paginas->setCurrentIndex(0);
    llenaSecciones();
    BaseEdicion::showEvent(event);
    barra()->setVisible(false);
}

// Rebuilds the list from scratch on each showing, so sections created since the last one appear.
// With none, the add, modify and delete buttons are disabled, the user is told, and the list stays
// empty.
void EditPerfil::llenaSecciones()
{
    m_secciones->clear();
    VelaLookupDataSet &s = m_dm.cdsSeccionesPerfil();
    s.conectar();
    const bool hay = !s.isEmpty();
    for (QPushButton *b : {m_agregar, m_modificar, m_borrar}) {
        b->setEnabled(hay);
    }
    if (!hay) {
        dialogoError(windowTitle(), kPerfilesSinSecciones, 0);
        return;
    }
    for (int i = 0; i < s.recordCount(); ++i) {
        // Values are read by row index, which leaves the current record of the shared sections
        // data set alone.
        auto *item =
            new QListWidgetItem(s.field(QStringLiteral("DT_NOMBRE")).cellAt(i).asString(), m_secciones);
        // The code goes with the item because seleccionaSeccion filters by code, while the visible
        // name serves as the caption.
        item->setData(Qt::UserRole, s.field(QStringLiteral("DT_CODIGO")).cellAt(i).asString());
    }
}

// Binds the profile's controls first and then loads its description rows, which depend on the
// current profile.
void EditPerfil::conectaDatos()
{
    VelaClientDataSet &p = m_dm.cdsPerfiles();
    p.conectar();
    dataSource()->setDataSet(&p);
    enlazaControlesPorNombre(m_controles, dataSource());
    // The sex buttons are outside the control list, so they are filled by hand.
    m_sexo->muestra();
    VelaClientDataSet &d = m_dm.cdsDescPerfil();
    // Reads the rows again rather than just opening them, so the rows of a profile shown earlier
    // do not remain.
    d.refrescar();
    m_grid->setDataSet(&d);
    if (m_secciones->count() > 0) {
        seleccionaSeccion(0);
    } else {
        construyeGrid();
    }
}

// Selects a section, filters the data to it and rebuilds the grid, whose columns depend on the
// section. A row outside the list, including the -1 of an empty selection, gives no item and
// changes nothing.
void EditPerfil::seleccionaSeccion(int renglon)
{
    QListWidgetItem *item = m_secciones->item(renglon);
    if (item == nullptr) {
        return;
    }
    m_secciones->setCurrentRow(renglon);
    PerfilesCatalogos::filtraDatosSeccion(m_dm, item->data(Qt::UserRole).toString(), item->text());
    construyeGrid();
}

// Shapes one data set into a different table for each section: all its fields are hidden, then
// DP_ORDEN and the columns that the section defines are shown under their own titles. It has to
// run again after a change of section or rows, since visibility and titles belong to the shared
// fields and not to the grid.
void EditPerfil::construyeGrid()
{
    VelaClientDataSet &d = m_dm.cdsDescPerfil();
    if (!d.isActive()) {
        return;
    }
    // Without this, the columns of the section shown before would stay visible.
    for (int i = 0; i < d.fieldCount(); ++i) {
        d.fieldAt(i).setVisible(false);
    }
    Field &orden = d.field(QStringLiteral("DP_ORDEN"));
    orden.setVisible(true);
    orden.setDisplayLabel(QStringLiteral("#"));
    std::vector<std::pair<QString, int>> anchos{{QStringLiteral("DP_ORDEN"), 14}};
    VelaClientDataSet &campos = m_dm.cdsCamposPerfil();
    if (m_secciones->currentItem() != nullptr && campos.isActive()) {
        const int cuantos = campos.recordCount();
        for (int i = 0; i < cuantos; ++i) {
            const QString columna = campos.field(QStringLiteral("DF_CAMPO")).cellAt(i).asString();
            Field *f = d.findField(columna);
            // A definition can name a column that the data set lacks. The user is told which one,
            // and the remaining columns are still shown.
            if (f == nullptr) {
                dialogoError(windowTitle(), QStringLiteral("El campo: ") + columna + kPerfilesCampoNoDefinido,
                             0);
                continue;
            }
            f->setVisible(true);
            f->setDisplayLabel(campos.field(QStringLiteral("DF_TITULO")).cellAt(i).asString());
            const bool largo = f->isTextField() || f->isBlobField();
            // A lone column fills the grid: with a grid 600 wide it asks for 553. Among several,
            // text and blob columns ask for 150, and the others for 0, which means that no width
            // is imposed on them.
            anchos.emplace_back(columna, cuantos == 1 ? m_grid->width() - 47 : (largo ? 150 : 0));
        }
    }
    // Detaching and attaching again makes the grid take up the new visibility and titles.
    m_grid->setDataSet(nullptr);
    m_grid->setDataSet(&d);
    QHeaderView *h = m_grid->horizontalHeader();
    const QFontMetrics metricas(h->font());
    for (int c = 0; c < m_grid->model()->columnCount(); ++c) {
        const QString titulo = m_grid->model()->headerData(c, Qt::Horizontal).toString();
        h->setMinimumSectionSize(std::min(h->minimumSectionSize(), 14));
        // Columns are matched to their fields by title, since hidden fields make column numbers
        // differ from field numbers. If two fields share a title, the later entry sets the width.
        for (const auto &[columna, ancho] : anchos) {
            if (d.findField(columna) != nullptr && d.field(columna).displayLabel() == titulo && ancho > 0) {
                // The title has to fit with a margin of 40: a column asking for 150 whose title
                // measures 130 gets 170, while one with a title of 80 keeps 150.
                m_grid->setColumnWidth(c, std::max(ancho, metricas.horizontalAdvance(titulo) + 40));
            }
        }
    }
}

// Common gate of the row buttons. The lack of data is reported before the lack of permission, and
// only one message appears. Adding, deleting and moving rows all ask for the modification right,
// because each of them changes an existing profile; the caller supplies the wording for its
// action.
bool EditPerfil::revisaRenglones(bool hayDatos, const QString &sinDatos, const QString &sinPermiso)
{
    if (!hayDatos) {
        dialogoInformacion(windowTitle(), sinDatos, 0);
        return false;
    }
    if (!checkDerechos(kBitModificacion)) {
        dialogoInformacion(windowTitle(), sinPermiso, 0);
        return false;
    }
    return true;
}

// A row can be added only if the section defines fields, since the row's form is generated from
// them.
void EditPerfil::agregaRenglon()
{
    VelaClientDataSet &campos = m_dm.cdsCamposPerfil();
    // Having rows is not enough: the fields loaded must belong to the section now selected, so
    // their code is compared with the one in the shared state.
    const bool hayCampos =
        campos.isActive() && !campos.isEmpty() &&
        campos.field(QStringLiteral("DT_CODIGO")).asString() == PerfilesCatalogos::estado(m_dm).seccionCampos;
    if (revisaRenglones(hayCampos, kPerfilesSinCampos, kPerfilesSinPermisoAgregar)) {
        m_dm.cdsDescPerfil().agregar();
        construyeGrid();
    }
}

// Rebuilds the grid afterwards, so that columns and widths match the data set as the edit left it.
void EditPerfil::modificaRenglon()
{
    VelaClientDataSet &d = m_dm.cdsDescPerfil();
    if (revisaRenglones(d.isActive() && !d.isEmpty(), kPerfilesSinDatosModificar,
                        kPerfilesSinPermisoModificar)) {
        d.modificar();
        construyeGrid();
    }
}

// After the deletion the rows are read again before the grid is rebuilt, so it shows them as they
// are now stored.
void EditPerfil::borraRenglon()
{
    VelaClientDataSet &d = m_dm.cdsDescPerfil();
    if (revisaRenglones(d.isActive() && !d.isEmpty(), kPerfilesSinDatosBorrar, kPerfilesSinPermisoBorrar)) {
        d.borrar();
        d.refrescar();
        construyeGrid();
    }
}

// Moves the current row within its section and profile; any tag other than 0 means down.
// subeBajaOrden returns the order to look for afterwards: if it returns 2, the row whose DP_ORDEN
// is 2 becomes current.
void EditPerfil::mueveRenglon(int tag)
{
    VelaClientDataSet &d = m_dm.cdsDescPerfil();
    if (revisaRenglones(d.isActive() && !d.isEmpty(), kPerfilesSinDatosOrden, kPerfilesSinPermisoOrden)) {
        const int orden = m_dm.subeBajaOrden(
            tag == 0 ? SubeBaja::eSubir : SubeBaja::eBajar, d, PerfilesCatalogos::estado(m_dm).seccionCampos,
            m_dm.cdsPerfiles().field(QStringLiteral("PU_CODIGO")).asString());
        construyeGrid();
        // Done last, because rebuilding the grid detaches the data set; the selection then follows
        // the moved row, and pressing the button again moves the same one.
        d.locate(QStringLiteral("DP_ORDEN"), OleVariant(orden));
    }
}

// ---- A description row ----

EditDescPerfil::EditDescPerfil(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    // The controls are generated from the definitions in the profile state, so that state must
    // already describe the right section when the dialog is constructed. Changing it later does
    // not alter an existing dialog.
    setObjectName(QStringLiteral("EditDescPerfil"));
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kAyuda);
    auto *caja = new QVBoxLayout(areaEdicion());
    caja->setContentsMargins(4, 4, 4, 4);
    m_paginas = new QTabWidget(areaEdicion());
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    caja->addWidget(m_paginas);
    // Set before the builder runs, because the data source is handed to it as part of the
    // destination.
    dataSource()->setDataSet(&m_dm.cdsDescPerfil());
    const EstadoPerfiles &e = PerfilesCatalogos::estado(m_dm);
    DestinoCampos destino;
    destino.dataSource = dataSource();
    destino.forma = this;
    destino.paginas = m_paginas;
    resize(560, 300);
    // The builder lays the rows out on the width the pages have now.
    m_paginas->resize(552, 200);
    // One page, the section's, whose tab is not shown (a hidden tab would hide its page too).
    const int alto = construyeFormaEdicion(e.camposAdic, e.clasificaciones, destino, true);
    m_paginas->tabBar()->setVisible(false);
    // The height follows the generated content up to a limit: content of 200 gives a dialog 350
    // high, and content of 900 is cut to 600 and gives 750.
    resize(560, std::min(alto, 600) + 150);
}

// Only ties the data set again; opening it and choosing the row are left to whoever shows the
// dialog.
void EditDescPerfil::conectaDatos()
{
    dataSource()->setDataSet(&m_dm.cdsDescPerfil());
}

// Takes the title from the first classification, the selected section. The first control has to be
// searched for, since the generated page is not known beforehand, and it is set before the base
// class handles the event.
void EditDescPerfil::showEvent(QShowEvent *event)
{
    const EstadoPerfiles &e = PerfilesCatalogos::estado(m_dm);
    if (e.clasificaciones.count() > 0) {
        setWindowTitle(e.clasificaciones.at(0).nombre);
    }
    if (m_paginas->count() > 0) {
        m_paginas->setCurrentIndex(0);
        setFirstControl(perfilesPrimerEditor(m_paginas->widget(0)));
    }
    BaseEdicion::showEvent(event);
}

// ---- The new-profile wizard ----

WizPerfil::WizPerfil(DmCatalogos &dm, QWidget *parent)
    : CxBaseWizard(parent)
    , m_dm(dm)
    , m_fuente(new DataSource(this))
{
    // The wizard edits the new record of the profiles data set directly through m_fuente, and it
    // is bound in showEvent and not here, because one instance serves several showings.
    setObjectName(QStringLiteral("WizPerfil"));
    setWindowTitle(kPerfilesWizardCaption);
    setProperty("helpCtx", kAyuda);
    setEncabezado(paginaParametros(), kPerfilesWizardCaption,
                  QStringLiteral("Indique el puesto del nuevo perfil, su fecha y sus códigos de control."));
    auto *fParametros = new QFormLayout(paginaParametros());
    FormaPerfiles p(paginaParametros(), fParametros, m_controles);
    m_puesto = new VelaDBKeyLookup(paginaParametros());
    m_puesto->setWidthLlave(70);
    m_puesto->setEditarSoloActivos(true);
    p.agrega(m_puesto, "PU_CODIGO", "Puesto:");
    p.agrega(new VelaDBFecha(paginaParametros()), "PF_FECHA", "Fecha:");
    p.texto("PF_CONTRL1", "Códigos de control (1):", 40);
    p.texto("PF_CONTRL2", "Códigos de control (2):", 40);

    // Creates a page with a heading label on top and keeps the label in m_encabezados, so that
    // muestraPuesto can write the chosen position on each of these pages at once.
    const auto pagina = [&](const char *nombre, const char *titulo, const char *descripcion) {
        auto *w = new QWidget;
        w->setObjectName(QString::fromLatin1(nombre));
        auto *caja = new QVBoxLayout(w);
        auto *encabezado = new QLabel(w);
        encabezado->setObjectName(QString::fromLatin1(nombre) + QStringLiteral("_PUESTO"));
        caja->addWidget(encabezado);
        m_encabezados.push_back(encabezado);
        agregaPagina(w, QString::fromUtf8(titulo), QString::fromUtf8(descripcion));
        return std::pair{w, caja};
    };
    // A page with a single memo that takes all the remaining height. It adds no form row, so it
    // names and lists the control itself, as the builder would.
    const auto memo = [&](const char *nombre, const char *titulo, const char *descripcion,
                          const char *campo) {
        auto [w, caja] = pagina(nombre, titulo, descripcion);
        auto *m = new MemoTabla(w);
        m->setObjectName(QString::fromLatin1(campo));
        m_controles.push_back(m);
        caja->addWidget(m, 1);
    };
    memo("Descripcion", "Descripción", "Descripción general del puesto.", "PF_DESCRIP");
    memo("Objetivos", "Objetivos", "Objetivos del puesto.", "PF_OBJETIV");
    memo("Publicacion", "Publicación", "Texto para publicar el puesto.", "PF_POSTING");
    auto [requisitos, cajaRequisitos] = pagina("Requisitos", "Requisitos", "Requisitos del puesto.");
    auto *fRequisitos = new QFormLayout;
    cajaRequisitos->addLayout(fRequisitos);
    cajaRequisitos->addStretch(1);
    FormaPerfiles r(requisitos, fRequisitos, m_controles);
    // Here m_estudio is kept, because the summary shows the text of the chosen schooling and not
    // its stored key.
    perfilesRequisitos(r, requisitos, fRequisitos, m_fuente, m_estudio, m_sexo);

    setParametrosControl(m_puesto);
    advertencia()->setText(kPerfilesAdvertencia);
    // Validates only when moving forward from the first page; going back and moves between later
    // pages pass freely. A missing position, or one that already has a profile, stops the move and
    // points to the lookup. Once both tests pass, the headings of the following pages are filled.
    wizard().setBeforeMove([this](int &, bool &canMove) {
        if (!wizard().adelante() || !wizard().esPaginaActual(0)) {
            return;
        }
        const QString codigo = m_dm.cdsPerfiles().field(QStringLiteral("PU_CODIGO")).asString().trimmed();
        if (codigo.isEmpty()) {
            canMove = errorEnControl(kPerfilesFaltaPuesto, m_puesto);
        } else if (!PerfilesCatalogos::puedeCrearPerfil(m_dm, codigo)) {
            canMove = errorEnControl(kPerfilesYaTienePerfil, m_puesto);
        } else {
            muestraPuesto();
        }
    });
    resize(560, 440);
}

QWidget *WizPerfil::control(const QString &campo) const
{
    return perfilesControl(m_controles, campo);
}

// Binds everything on each showing, since the wizard is reused. The lookup receives its positions
// before its data source, so that it can resolve the code as soon as it is bound.
void WizPerfil::showEvent(QShowEvent *event)
{
    VelaClientDataSet &p = m_dm.cdsPerfiles();
    m_fuente->setDataSet(&p);
    VelaLookupDataSet &puestos = m_dm.cdsPuestos();
    puestos.conectar();
    m_puesto->setLookupDataset(&puestos);
    m_puesto->setDataSource(m_fuente);
    m_puesto->setDataField(QStringLiteral("PU_CODIGO"));
    enlazaControlesPorNombre(m_controles, m_fuente);
    m_sexo->muestra();
    // Clears the result of an earlier run; otherwise terminaWizard could close the wizard for a
    // profile that has not been saved.
    m_grabado = false;
    CxBaseWizard::showEvent(event);
}

// Looks the position up by code in the positions data set, which showEvent has opened. The name
// comes back through the last argument.
QString WizPerfil::nombrePuesto() const
{
    QString nombre;
    const QString codigo = m_dm.cdsPerfiles().field(QStringLiteral("PU_CODIGO")).asString();
    m_dm.cdsPuestos().lookupKey(codigo, QString(), nombre);
    return nombre;
}

// For code A1 and name Cajero each heading reads "Puesto: A1: Cajero".
void WizPerfil::muestraPuesto()
{
    const QString texto = m_dm.cdsPerfiles().field(QStringLiteral("PU_CODIGO")).asString() +
                          QStringLiteral(": ") + nombrePuesto();
    for (QLabel *l : m_encabezados) {
        l->setText(QStringLiteral("Puesto: ") + texto);
    }
}

// Collects a readable summary of the typed values. None of it is what gets saved: ejecutarWizard
// sends the data set itself. Numbers are taken as display text, with the format seen on the pages,
// and texts as stored.
void WizPerfil::cargaParametros()
{
    VelaClientDataSet &p = m_dm.cdsPerfiles();
    const auto texto = [&p](const char *campo) { return p.field(QString::fromLatin1(campo)).asString(); };
    const auto numero = [&p](const char *campo) {
        return p.field(QString::fromLatin1(campo)).displayText().trimmed();
    };
    VelaParams &d = descripciones();
    d.addString(QStringLiteral("Puesto"), texto("PU_CODIGO") + QStringLiteral(": ") + nombrePuesto());
    // An empty date is added as blank text, so that the summary does not show a meaningless date.
    if (p.field(QStringLiteral("PF_FECHA")).asDateTime().isEmpty()) {
        d.addString(QStringLiteral("Fecha"), QString());
    } else {
        d.addDate(QStringLiteral("Fecha"), p.field(QStringLiteral("PF_FECHA")).asDateTime());
    }
    d.addString(QString::fromUtf8("Códigos de control (1)"), texto("PF_CONTRL1"));
    d.addString(QString::fromUtf8("Códigos de control (2)"), texto("PF_CONTRL2"));
    d.addString(QString::fromUtf8("Descripción general"), texto("PF_DESCRIP"));
    d.addString(QStringLiteral("Objetivos del puesto"), texto("PF_OBJETIV"));
    d.addString(QString::fromUtf8("Publicación"), texto("PF_POSTING"));
    d.addString(QStringLiteral("Escolaridad"), m_estudio->currentText());
    d.addString(QString::fromUtf8("Años de experiencia"), numero("PF_EXP_PTO"));
    // Both ages form one entry: 18 and 35 read "18 y 35".
    d.addString(QStringLiteral("Edad entre"),
                numero("PF_EDADMIN") + QStringLiteral(" y ") + numero("PF_EDADMAX"));
    d.addString(QStringLiteral("Sexo"), m_sexo->valor());
    d.addString(QStringLiteral("Textos adicionales (1)"), texto("PF_TEXTO1"));
    d.addString(QStringLiteral("Textos adicionales (2)"), texto("PF_TEXTO2"));
    d.addString(QString::fromUtf8("Números adicionales (1)"), numero("PF_NUMERO1"));
    d.addString(QString::fromUtf8("Números adicionales (2)"), numero("PF_NUMERO2"));
}

// Sends the record and judges success by what remains pending: a row that was not accepted still
// counts as a change, so anything above 0 is a failure. The result is also kept for terminaWizard.
bool WizPerfil::ejecutarWizard()
{
    VelaClientDataSet &p = m_dm.cdsPerfiles();
    p.enviar();
    m_grabado = p.changeCount() == 0;
    return m_grabado;
}

void WizPerfil::terminaWizard()
{
    // A profile that the server refused stays in the wizard, as typed.
    if (m_grabado) {
        CxBaseWizard::terminaWizard();
    }
}

// Returns a new dialog without a parent, which the caller has to own, or nullptr for a name
// without a dialog here. Description rows are not in the list because their form is opened by the
// alModificar hook.
QDialog *creaDialogoPerfiles(DmCatalogos &dm, const QString &dataSet)
{
    if (dataSet == QLatin1String("cdsSeccionesPerfil")) {
        return new EditSeccionPerfil(dm);
    }
    if (dataSet == QLatin1String("cdsCamposPerfil")) {
        return new EditCamposPerfil(dm);
    }
    if (dataSet == QLatin1String("cdsPerfiles")) {
        return new EditPerfil(dm);
    }
    return nullptr;
}

// Sets two hooks, so that the data layer can open forms without knowing their classes. Both
// capture dm by reference and are therefore valid only while it lives.
void instalaEdicionPerfiles(DmCatalogos &dm)
{
    dm.cdsDescPerfil().alModificar = [&dm](VelaClientDataSet &) {
        // A new form for each edit, because its controls are generated for the section selected at
        // that moment.
        QPointer<EditDescPerfil> forma = new EditDescPerfil(dm);
        // Deletes the form on every way out, exceptions included. Going through the QPointer
        // matters: if the form was destroyed during the modal loop, the pointer is null and the
        // delete does nothing.
        const auto libera = qScopeGuard([&forma] { delete forma.data(); });
        registraFormaDeAplicacion(forma.data());
        ejecutaModal(*forma);
    };
    PerfilesCatalogos::estado(dm).muestraWizard = [&dm] {
        QPointer<WizPerfil> &forma = perfilesWizard();
        // Created and registered on first use only; later calls show the same wizard, which resets
        // itself in showEvent.
        if (forma.isNull()) {
            forma = new WizPerfil(dm);
            registraFormaDeAplicacion(forma.data());
        }
        const bool ejecutado = muestraWizard(*forma);
        VelaClientDataSet &p = dm.cdsPerfiles();
        // If the wizard was not completed and the record is still being edited, the edit is
        // dropped, so no half-filled profile stays in the shared data set.
        if (!ejecutado && p.isEditing()) {
            p.cancel();
        }
    };
}

// Frees the reused wizard explicitly, as it has no parent to delete it. Calling this twice or
// without a wizard does nothing, because the QPointer is null then, and a later request through
// the hook creates a new one.
void liberaEdicionPerfiles()
{
    delete perfilesWizard().data();
}

} // namespace cardo
