/*
 * Edits a payroll concept over the detail data set, with pages for its data, formulas, stamping,
 * receipt, documents and access limits. The constructor builds the controls under their field
 * names, and conectaDatos opens the catalogues and binds them. From then on dataChanged leads to
 * cambioRegistro, which runs the rule methods that open and close controls according to concept
 * number, type, stamping, identity and the user's right. The rules overlap, so their order counts:
 * reglaIdentidad comes last and ends in reglaSoloLectura. Methods that write to the record pass
 * through enEdicion or check the edit state first. CatConGposAcceso edits the groups of the same
 * record.
 */
#include "catalogos/widgets/edita_conceptos.h"

#include "catalogos/conceptos.h"
#include "catalogos/conceptos_autorizacion.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/validaciones.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/lookup_search_dialog.h"
#include "foundation/tipo_entidad.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/documentos_blob.h"
#include "server_api/catalogos/api_cliente_catalogos.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/forms/barra_edicion.h"
#include "ui/search/buscador.h"
#include "ui/search/construye_formula.h"
#include "ui/tablas/check_tabla.h"
#include "ui/tablas/enlaza_controles.h"
#include "ui/tablas/memo_tabla.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kConCaption = "Conceptos de Nómina";
const char *const kConHintFormula = "Abrir Constructor de Fórmulas";
const char *const kConNoAplica = "No aplica";
const char *const kConSinDocumento = "No hay Ningún Documento Almacenado";
const char *const kConIdentidadError = "Error al verificar Identidad";
const char *const kConIdentidadNoHallada = "No se encontró Identidad: ";
const char *const kConAsignacion = "Asignación de Identidad";
const char *const kConAsignacionTexto =
    "Se han asignado las propiedades default de la Identidad al concepto. "
    "Valide los cambios antes de guardar el concepto.";
const char *const kConAsignacionReservada = "Asignación de Identidad Reservada";
const char *const kConAsignacionReservadaTexto =
    "Se han asignado las propiedades default de una Identidad marcada como reservada. Valide los cambios, "
    "ya que al guardar el concepto, no será posible realizar modificaciones.";
const char *const kConSinTimbrado =
    "El concepto no tiene configuración de timbrado, verifique la clave SAT y "
    "tratamiento de exento que le corresponde.";
// The number fills %1 and the description %2, in the order of the two arg calls of
// avisosDespuesDeGrabar. The description is blank when the bridge concept is not found.
const char *const kConPuente =
    "El concepto puente #%1 %2 debe configurarse propiamente para ser tomado como Exento";
const char *const kConDocumentoVacio = "El Documento No Contiene Información";
const char *const kConSustituir = "¿ Desea Sustituir el Documento: %1 por uno Nuevo ?";
const char *const kConBorrarDocumento = "¿ Desea Borrar el Documento %1 ?";
// The first reserved concept number. usuarioConcepto takes 999 as a user concept and 1000 as a
// reserved one, and refrescaAutorizacion draws its line at the same place.
constexpr int kConReservado = 1000;

// The identity's default properties, copied into the concept by name.
constexpr std::pair<const char *, const char *> kConPropiedades[] = {
    {"CO_TIPO", "ID_TIPO"},       {"CO_CALCULA", "ID_CALCULA"}, {"CO_TIMBRA", "ID_TIMBRA"},
    {"CO_USO_NOM", "ID_USO_NOM"}, {"CO_MENSUAL", "ID_MENSUAL"}, {"CO_A_PTU", "ID_A_PTU"},
    {"CO_G_IMSS", "ID_G_IMSS"},   {"CO_G_ISPT", "ID_G_ISPT"},   {"CO_ISN", "ID_ISN"},
    {"CO_PS_TIPO", "ID_PS_TIPO"}, {"CO_FORMULA", "ID_FORMULA"}, {"CO_X_ISPT", "ID_X_ISPT"},
    {"CO_IMP_CAL", "ID_IMP_CAL"}, {"CO_SAT_CLP", "ID_SAT_CLP"}, {"CO_SAT_TPP", "ID_SAT_TPP"},
    {"CO_SAT_CLN", "ID_SAT_CLN"}, {"CO_SAT_TPN", "ID_SAT_TPN"}, {"CO_SAT_EXE", "ID_SAT_EXE"},
    {"CO_SAT_CON", "ID_SAT_CON"}};

// The memos that stay readable (scrolled, copied) for a user who may only consult.
constexpr const char *kConMemosLectura[] = {"CO_FORMULA", "CO_FRM_ALT", "CO_X_ISPT",
                                            "CO_IMP_CAL", "CO_RECIBO",  "CO_NOTA"};

// Builds the rows of a form and keeps what the dialog needs of them.
class FormaConceptos final
{
public:
    // The vectors are the dialog's own and are held by reference. A builder can thus be a
    // short-lived local for one group, while the controls and labels it adds stay known to the
    // dialog.
    FormaConceptos(QFormLayout *forma, std::vector<QWidget *> &controles,
                   std::vector<std::pair<QWidget *, QLabel *>> &etiquetas)
        : m_forma(forma)
        , m_controles(controles)
        , m_etiquetas(etiquetas)
    {}

    // Names the control after its field, which is how control() finds it, and adds it to the form.
    // With a label the pair is also kept in m_etiquetas, so that pon can grey the label together
    // with its control. A null label gives a row without one, as for the check boxes that carry
    // their own text.
    template <class T> T *agrega(T *w, const char *campo, const char *etiqueta)
    {
        w->setObjectName(QString::fromLatin1(campo));
        m_controles.push_back(w);
        if (etiqueta != nullptr) {
            auto *l = new QLabel(QString::fromUtf8(etiqueta), m_forma->parentWidget());
            l->setBuddy(w);
            m_forma->addRow(l, w);
            m_etiquetas.emplace_back(w, l);
        } else {
            m_forma->addRow(w);
        }
        return w;
    }
    CheckTabla *check(const char *campo, const char *etiqueta, const char *texto = "")
    {
        return agrega(new CheckTabla(QString::fromUtf8(texto), padre()), campo, etiqueta);
    }
    VelaDBKeyCombo *lista(const char *campo, const char *etiqueta, ListasFijas fija)
    {
        auto *c = agrega(new VelaDBKeyCombo(padre()), campo, etiqueta);
        c->setListaFija(fija);
        return c;
    }
    VelaDBKeyLookup *lookup(const char *campo, const char *etiqueta)
    {
        auto *l = agrega(new VelaDBKeyLookup(padre()), campo, etiqueta);
        l->setOpcional(true);
        l->setEditarSoloActivos(false);
        return l;
    }
    // The form must already belong to a widget, directly or through its outer layout; otherwise
    // this is null and the new controls would have no parent.
    QWidget *padre() const { return m_forma->parentWidget(); }

private:
    QFormLayout *m_forma;
    std::vector<QWidget *> &m_controles;
    std::vector<std::pair<QWidget *, QLabel *>> &m_etiquetas;
};

// The title is used as object name and as tab text. avisosDespuesDeGrabar finds the "Timbrado"
// page by that tab text, so renaming the page here means changing it there too.
QFormLayout *conPagina(QTabWidget *paginas, const char *titulo)
{
    auto *hoja = new QWidget(paginas);
    hoja->setObjectName(QString::fromUtf8(titulo));
    auto *forma = new QFormLayout(hoja);
    forma->setContentsMargins(10, 10, 10, 10);
    forma->setVerticalSpacing(5);
    paginas->addTab(hoja, QString::fromUtf8(titulo));
    return forma;
}

// The name is the key by which grupo() finds the box again. The rule methods use it to close a
// whole group, since Qt disables the children of a disabled box.
QGroupBox *conGrupo(QFormLayout *forma, const char *titulo, const char *nombre,
                    std::vector<QGroupBox *> &grupos)
{
    auto *g = new QGroupBox(QString::fromUtf8(titulo), forma->parentWidget());
    g->setObjectName(QString::fromUtf8(nombre));
    forma->addRow(g);
    grupos.push_back(g);
    return g;
}

} // namespace

EditCatConceptos::EditCatConceptos(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditCatConceptos"));
    setWindowTitle(QString::fromUtf8(kConCaption));
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kAyuda);

    auto *vertical = new QVBoxLayout(areaEdicion());
    vertical->setContentsMargins(10, 8, 10, 8);
    auto *cabeza = new QFormLayout();
    // The header form joins the outer layout before any row is added, because its rows take their
    // parent widget through that layout.
    vertical->addLayout(cabeza);
    FormaConceptos arriba(cabeza, m_controles, m_etiquetas);
    // Placed in the header's form with a parent of the area.
    auto *numero = new VelaDBNumero(areaEdicion());
    numero->setMascaraNumerica(MascaraNumerica::mnDias);
    numero->setConfirmEdit(true);
    numero->setMaximumWidth(90);
    arriba.agrega(numero, "CO_NUMERO", "Número:");
    auto *descripcion = new VelaDBEdit(areaEdicion());
    arriba.agrega(descripcion, "CO_DESCRIP", "Descripción:");

    m_paginas = new QTabWidget(areaEdicion());
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    vertical->addWidget(m_paginas, 1);

    // Generales.
    {
        QFormLayout *forma = conPagina(m_paginas, "Generales");
        FormaConceptos f(forma, m_controles, m_etiquetas);
        auto *tipo = f.lista("CO_TIPO", "Tipo:", ListasFijas::lfTipoConcepto);
        f.check("CO_ACTIVO", "Activo:");
        f.check("CO_CALCULA", "Calcular Siempre:");
        auto *timbra = f.check("CO_TIMBRA", "Timbrar:");
        auto *uso = f.lista("CO_USO_NOM", "Uso de Nómina:", ListasFijas::lfUsoConceptoNomina);
        f.lookup("CO_QUERY", "Condición:");
        f.agrega(new VelaDBEdit(f.padre()), "CO_SUB_CTA", "Subcuenta:");
        QGroupBox *percepcion = conGrupo(forma, "Percepción", "gbPercepcion", m_grupos);
        auto *p = new QFormLayout(percepcion);
        FormaConceptos fp(p, m_controles, m_etiquetas);
        fp.check("CO_MENSUAL", nullptr, "Mensual");
        fp.check("CO_A_PTU", nullptr, "Acumula a PTU");
        fp.check("CO_G_IMSS", nullptr, "Gravada IMSS");
        fp.check("CO_G_ISPT", nullptr, "Gravada ISPT");
        fp.check("CO_ISN", nullptr, "Gravada ISN");
        QGroupBox *prevision = conGrupo(forma, "Previsión Social", "gbPrevision", m_grupos);
        auto *ps = new QFormLayout(prevision);
        FormaConceptos fps(ps, m_controles, m_etiquetas);
        fps.lista("CO_PS_TIPO", nullptr, ListasFijas::lfPrevisionSocialClasifi)
            ->setToolTip(QStringLiteral("Clasificación"));
        QGroupBox *imprimir = conGrupo(forma, "Imprimir", "gbImprimir", m_grupos);
        auto *im = new QFormLayout(imprimir);
        FormaConceptos fim(im, m_controles, m_etiquetas);
        fim.check("CO_IMPRIME", nullptr, "En Recibo");
        fim.check("CO_LISTADO", nullptr, "En Listado");
        f.lookup("ID_NUMERO", "Identidad:");
        // Type and payroll use share one handler, so a change of either sets the type-dependent
        // flags again.
        connect(tipo, &VelaKeyCombo::cambio, this,
                [this] { atrapaError(windowTitle(), [this] { cambioTipo(); }); });
        connect(uso, &VelaKeyCombo::cambio, this,
                [this] { atrapaError(windowTitle(), [this] { cambioTipo(); }); });
        // The click hands over the new state of the box, so the stamping groups follow at once.
        connect(timbra, &QCheckBox::clicked, this, [this](bool on) { reglaTimbrado(on); });
    }
    // The formula tabs.
    const auto memoFormula = [this](QFormLayout *forma, const char *campo, const char *etiqueta) {
        auto *fila = new QWidget(forma->parentWidget());
        auto *h = new QHBoxLayout(fila);
        h->setContentsMargins(0, 0, 0, 0);
        auto *memo = new MemoTabla(fila);
        memo->setObjectName(QString::fromLatin1(campo));
        memo->setMinimumHeight(80);
        h->addWidget(memo, 1);
        auto *boton = new QToolButton(fila);
        boton->setText(QStringLiteral("..."));
        boton->setObjectName(QStringLiteral("SB") + QString::fromLatin1(campo));
        boton->setToolTip(QString::fromUtf8(kConHintFormula));
        h->addWidget(boton, 0, Qt::AlignTop);
        auto *l = new QLabel(QString::fromUtf8(etiqueta), forma->parentWidget());
        l->setBuddy(memo);
        forma->addRow(l);
        forma->addRow(fila);
        m_controles.push_back(memo);
        m_etiquetas.emplace_back(memo, l);
        m_formulas.emplace_back(QString::fromLatin1(campo), boton);
        const QString nombre = QString::fromLatin1(campo);
        connect(boton, &QToolButton::clicked, this,
                [this, nombre] { atrapaError(windowTitle(), [this, nombre] { editaFormula(nombre); }); });
    };
    {
        QFormLayout *forma = conPagina(m_paginas, "Cálculo");
        memoFormula(forma, "CO_FORMULA", "Fórmula periodos regulares (semanal, catorcenal):");
        memoFormula(forma, "CO_FRM_ALT", "Fórmula periodos irregulares (decenal, quincenal, mensual):");
    }
    memoFormula(conPagina(m_paginas, "Exento ISPT"), "CO_X_ISPT", "Fórmula:");
    memoFormula(conPagina(m_paginas, "ISPT Individual"), "CO_IMP_CAL", "Fórmula:");
    // Timbrado.
    {
        QFormLayout *forma = conPagina(m_paginas, "Timbrado");
        QGroupBox *positivo = conGrupo(forma, "Monto Positivo:", "gbPositivo", m_grupos);
        FormaConceptos fp(new QFormLayout(positivo), m_controles, m_etiquetas);
        auto *clp = fp.lista("CO_SAT_CLP", "Clase de Concepto:", ListasFijas::lfClaseConceptosSAT);
        fp.lookup("CO_SAT_TPP", "Tipo de Percepción/Deducción:");
        QGroupBox *negativo = conGrupo(forma, "Monto Negativo:", "gbNegativo", m_grupos);
        FormaConceptos fn(new QFormLayout(negativo), m_controles, m_etiquetas);
        auto *cln = fn.lista("CO_SAT_CLN", "Clase de Concepto:", ListasFijas::lfClaseConceptosSAT);
        fn.lookup("CO_SAT_TPN", "Tipo de Percepción/Deducción:");
        QGroupBox *exento = conGrupo(forma, "", "gbTratamiento", m_grupos);
        FormaConceptos fe(new QFormLayout(exento), m_controles, m_etiquetas);
        auto *exe = fe.lista("CO_SAT_EXE", "Tratamiento de Percepción:", ListasFijas::lfTipoExentoSAT);
        fe.lookup("CO_SAT_CON", "Concepto para Gravado/Exento:");
        for (VelaDBKeyCombo *c : {clp, cln, exe}) {
            // The three combos all decide which SAT lookups are open, and two of them which types
            // are offered as well.
            connect(c, &VelaKeyCombo::cambio, this, [this] { reglaSat(); });
        }
        // The treatment also sets the mode of the concept search, which reglaSat alone does not
        // do.
        connect(exe, &VelaKeyCombo::cambio, this, [this] { tratamiento(); });
    }
    // Recibo.
    {
        QFormLayout *forma = conPagina(m_paginas, "Recibo");
        memoFormula(forma, "CO_RECIBO", "Fórmula:");
        FormaConceptos f(forma, m_controles, m_etiquetas);
        f.check("CO_CAMBIA", "Cambiar de columna si es negativo:");
        f.check("CO_SUMRECI", "Sumar en Recibo Mensual:");
    }
    // Notas/Documentación.
    {
        QFormLayout *forma = conPagina(m_paginas, "Notas/Documentación");
        auto *nota = new MemoTabla(forma->parentWidget());
        nota->setObjectName(QStringLiteral("CO_NOTA"));
        nota->setMinimumHeight(70);
        auto *l = new QLabel(QStringLiteral("Observaciones:"), forma->parentWidget());
        forma->addRow(l);
        forma->addRow(nota);
        m_controles.push_back(nota);
        m_etiquetas.emplace_back(nota, l);
        QGroupBox *documento = conGrupo(forma, "Documento", "gbDocumento", m_grupos);
        auto *d = new QGridLayout(documento);
        m_archivo = new QLabel(documento);
        m_archivo->setObjectName(QStringLiteral("lblArchivo"));
        m_tipoArchivo = new QLabel(documento);
        m_tipoArchivo->setObjectName(QStringLiteral("lblTipoArchivo"));
        d->addWidget(m_archivo, 0, 0, 1, 4);
        d->addWidget(m_tipoArchivo, 1, 0, 1, 4);
        const struct
        {
            const char *nombre;
            const char *texto;
        } botones[] = {{"AgregarDocumentoBtn", "Insertar Documento"},
                       {"EditarDocumentoBtn", "Modificar Documento"},
                       {"BorrarDocumentoBtn", "Borrar Documento"},
                       {"btnVerDocumento", "Ver Documento"}};
        int columna = 0;
        // The buttons take the columns 0 to 3 of row 2, in the order of the table. They are stored
        // in m_documento before they are connected, since botonDocumento searches there and gives
        // null for a name it does not hold.
        for (const auto &b : botones) {
            auto *boton = new QPushButton(QString::fromUtf8(b.texto), documento);
            boton->setObjectName(QString::fromLatin1(b.nombre));
            d->addWidget(boton, 2, columna++);
            m_documento.emplace_back(QString::fromLatin1(b.nombre), boton);
        }
        connect(botonDocumento("AgregarDocumentoBtn"), &QPushButton::clicked, this,
                [this] { atrapaError(windowTitle(), [this] { agregaDocumento(true); }); });
        connect(botonDocumento("EditarDocumentoBtn"), &QPushButton::clicked, this,
                [this] { atrapaError(windowTitle(), [this] { agregaDocumento(false); }); });
        connect(botonDocumento("BorrarDocumentoBtn"), &QPushButton::clicked, this,
                [this] { atrapaError(windowTitle(), [this] { borraDocumento(); }); });
        connect(botonDocumento("btnVerDocumento"), &QPushButton::clicked, this,
                [this] { atrapaError(windowTitle(), [this] { m_dm.abreDocumento(); }); });

        QGroupBox *autorizacion = conGrupo(forma, "Autorización", "gbAutorizacion", m_grupos);
        auto *a = new QGridLayout(autorizacion);
        const struct
        {
            const char *campo;
            const char *etiqueta;
        } version[] = {{"KC_VERSION", "Versión: "},
                       {"AUTORIZADO", "Autorizado: "},
                       {"FEC_AUTORI", "Fecha: "},
                       {"US_DESCRIP", "por: "}};
        int i = 0;
        // Lays four fields in two pairs per row. For i = 3 the label goes to row 1, column 2 and
        // the text to row 1, column 3, which leaves row 2 for the button. These fields belong to
        // the version data set and not to the concept, so they are kept out of m_controles and
        // filled by refrescaAutorizacion.
        for (const auto &v : version) {
            auto *e = new QLineEdit(autorizacion);
            e->setObjectName(QString::fromLatin1(v.campo));
            e->setReadOnly(true);
            // Read-only information, so the Tab key passes it by.
            e->setFocusPolicy(Qt::NoFocus);
            a->addWidget(new QLabel(QString::fromUtf8(v.etiqueta), autorizacion), i / 2, (i % 2) * 2);
            a->addWidget(e, i / 2, (i % 2) * 2 + 1);
            m_version.emplace_back(QString::fromLatin1(v.campo), e);
            ++i;
        }
        m_autorizar = new QPushButton(QStringLiteral("&Autorizar configuración"), autorizacion);
        m_autorizar->setObjectName(QStringLiteral("btnAutorizarConfiguracion"));
        m_autorizar->setToolTip(QString::fromUtf8("Autorizar configuración"));
        a->addWidget(m_autorizar, 2, 0, 1, 4);
        connect(m_autorizar, &QPushButton::clicked, this,
                [this] { atrapaError(windowTitle(), [this] { autorizaConfiguracion(); }); });
    }
    // Límites/Acceso.
    {
        QFormLayout *forma = conPagina(m_paginas, "Límites/Acceso");
        for (const auto &[check, monto, texto] :
             {std::tuple{"CO_VER_INF", "CO_LIM_INF", "Aplicar Límite Inferior"},
              std::tuple{"CO_VER_SUP", "CO_LIM_SUP", "Aplicar Límite Superior"}}) {
            FormaConceptos f(forma, m_controles, m_etiquetas);
            auto *caja = f.check(check, nullptr, texto);
            auto *n = new VelaDBNumero(f.padre());
            n->setMascaraNumerica(MascaraNumerica::mnPesos);
            n->setMaximumWidth(140);
            f.agrega(n, monto, "Monto:");
            // The amount is open only while its check is on, so each click on a limit check runs
            // the access rule again.
            connect(caja, &QCheckBox::clicked, this, [this] { reglaAcceso(); });
        }
        QGroupBox *acceso = conGrupo(forma, "Acceso a registrar excepciones", "gbAcceso", m_grupos);
        auto *g = new QGridLayout(acceso);
        m_todos = new QRadioButton(QStringLiteral("Todos los grupos de usuarios"), acceso);
        m_todos->setObjectName(QStringLiteral("TodosUsuarios"));
        m_algunos = new QRadioButton(QStringLiteral("Grupo de usuarios con derecho"), acceso);
        m_algunos->setObjectName(QStringLiteral("AlgunosUsuarios"));
        // Qt refuses to uncheck the marked button of an exclusive pair. eligeAcceso and
        // cambioRegistro set both buttons themselves, so the automatic exclusion is turned off for
        // the two.
        m_todos->setAutoExclusive(false);
        m_algunos->setAutoExclusive(false);
        auto *grupos = new MemoTabla(acceso);
        grupos->setObjectName(QStringLiteral("CO_GPO_ACC"));
        // The group list cannot be typed here; it is changed through the button beside it, which
        // opens CatConGposAcceso.
        grupos->setReadOnly(true);
        grupos->setMaximumHeight(60);
        m_controles.push_back(grupos);
        m_asignarGrupos = new QPushButton(QStringLiteral("..."), acceso);
        m_asignarGrupos->setObjectName(QStringLiteral("btnElegirGrupos"));
        m_asignarGrupos->setToolTip(QStringLiteral("Asignar Permisos de Acceso"));
        g->addWidget(m_todos, 0, 0, 1, 2);
        g->addWidget(m_algunos, 1, 0, 1, 2);
        g->addWidget(grupos, 2, 0);
        g->addWidget(m_asignarGrupos, 2, 1, Qt::AlignTop);
        connect(m_todos, &QRadioButton::clicked, this,
                [this] { atrapaError(windowTitle(), [this] { eligeAcceso(false); }); });
        connect(m_algunos, &QRadioButton::clicked, this,
                [this] { atrapaError(windowTitle(), [this] { eligeAcceso(true); }); });
        connect(m_asignarGrupos, &QPushButton::clicked, this,
                [this] { atrapaError(windowTitle(), [this] { eligeGrupos(); }); });
    }

    setFirstControl(numero);
    barra()->buscar()->setVisible(true);
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        atrapaError(windowTitle(), [this, campo] { cambioRegistro(campo); });
    });
    // The identity lookup searches with the dialog's own search.
    m_dm.cdsIdentidadesLookUp().onLookupSearch = [this](VelaLookupDataSet &, bool &ok, const QString &,
                                                        QString &codigo, QString &descripcion) {
        ok = buscaIdentidad(codigo, descripcion);
    };
    resize(640, 560);
}

EditCatConceptos::~EditCatConceptos()
{
    // The handler holds a pointer to this dialog, while the data set belongs to the data module.
    // Left in place, the next identity search would call a destroyed dialog.
    m_dm.cdsIdentidadesLookUp().onLookupSearch = nullptr;
    borraTemporalesDocumentos();
}

// Finds a control by its field name, or gives null. The search is exact, and the label, button and
// group lists have their own lookups.
QWidget *EditCatConceptos::control(const QString &campo) const
{
    for (QWidget *w : m_controles) {
        if (w->objectName() == campo) {
            return w;
        }
    }
    return nullptr;
}

QAbstractButton *EditCatConceptos::botonFormula(const QString &campo) const
{
    for (const auto &[nombre, boton] : m_formulas) {
        if (nombre == campo) {
            return boton;
        }
    }
    return nullptr;
}

QGroupBox *EditCatConceptos::grupo(const QString &nombre) const
{
    for (QGroupBox *g : m_grupos) {
        if (g->objectName() == nombre) {
            return g;
        }
    }
    return nullptr;
}

QLineEdit *EditCatConceptos::versionCampo(const char *campo) const
{
    for (const auto &[nombre, e] : m_version) {
        if (nombre == QLatin1String(campo)) {
            return e;
        }
    }
    return nullptr;
}

QPushButton *EditCatConceptos::botonDocumento(const char *nombre) const
{
    for (const auto &[n, b] : m_documento) {
        if (n == QLatin1String(nombre)) {
            return b;
        }
    }
    return nullptr;
}

void EditCatConceptos::conectaDatos()
{
    m_dm.cdsCondiciones().conectar();
    m_dm.cdsIdentidadesLookUp().conectar();
    m_dm.cdsTiposSAT().conectar();
    m_dm.cdsConceptosLookUp().conectar();
    VelaLookupDataSet &detalle = m_dm.cdsConceptoDetalle();
    // The detail is read again at each connection, so the dialog starts from the stored concept
    // and not from an earlier reading.
    detalle.refrescar();
    const struct
    {
        const char *campo;
        VelaLookupDataSet *fuente;
    } lookups[] = {{"CO_QUERY", &m_dm.cdsCondiciones()},
                   {"ID_NUMERO", &m_dm.cdsIdentidadesLookUp()},
                   {"CO_SAT_TPP", &m_dm.cdsTiposSAT()},
                   {"CO_SAT_TPN", &m_dm.cdsTiposSAT()},
                   {"CO_SAT_CON", &m_dm.cdsConceptosLookUp()}};
    // Each name in the table must be one that the constructor created as a VelaDBKeyLookup, since
    // the result of the cast is used at once. Both SAT type lookups share one source; reglaSat
    // gives each its own filter.
    for (const auto &l : lookups) {
        auto *k = qobject_cast<VelaDBKeyLookup *>(control(QString::fromLatin1(l.campo)));
        k->setLookupDataset(l.fuente);
        k->setDataSource(dataSource());
        k->setDataField(QString::fromLatin1(l.campo));
    }
    // Forgets what the last connection had read and warned about, so that the versions are read
    // again and a missing identity can be reported again.
    m_versionLeida.reset();
    m_identidadAvisada.reset();
    dataSource()->setDataSet(&detalle);
    std::vector<QWidget *> otros;
    for (QWidget *w : m_controles) {
        // The key lookups were bound one by one above together with their sources, so they are
        // left out of the binding by name.
        if (qobject_cast<VelaDBKeyLookup *>(w) == nullptr) {
            otros.push_back(w);
        }
    }
    enlazaControlesPorNombre(otros, dataSource());
    refrescaAutorizacion();
    muestraDocumento();
}

void EditCatConceptos::showEvent(QShowEvent *event)
{
    // Who may not change concepts sees the dialog closed (the concepts screen lets him consult).
    m_soloLectura =
        !(m_dm.contexto().tieneDerecho && m_dm.contexto().tieneDerecho(kDerecho, kBitModificacion));
    m_navegando = false;
    m_asignandoIdentidad = false;
    BaseEdicion::showEvent(event);
    m_paginas->setCurrentIndex(0);
    // While a concept is inserted the focus stays where the base class put it. For an existing one
    // it goes to the description, since the number is closed.
    if (!insertando()) {
        if (QWidget *d = control(QStringLiteral("CO_DESCRIP"))) {
            d->setFocus();
        }
    }
    const bool puede = !m_soloLectura;
    for (const char *campo : {"CO_FORMULA", "CO_X_ISPT", "CO_IMP_CAL", "CO_RECIBO"}) {
        if (QAbstractButton *b = botonFormula(QString::fromLatin1(campo))) {
            b->setEnabled(puede);
        }
    }
    // Notices that arrive while the dialog is hidden are dropped by cambioRegistro, so one full
    // pass is made here with no field, which means the whole record. tratamiento then sets the
    // search mode for the concept now shown.
    cambioRegistro(nullptr);
    tratamiento();
}

void EditCatConceptos::habilitaControles()
{
    // E1: the number only while inserting; the first control follows.
    const bool inserta = insertando();
    pon(control(QStringLiteral("CO_NUMERO")), inserta);
    setFirstControl(control(inserta ? QStringLiteral("CO_NUMERO") : QStringLiteral("CO_DESCRIP")));
    BaseEdicion::habilitaControles();
}

// The one gate through which the rules open a control: without the right to modify, on is
// overruled and the control stays closed. The label of the control, if it has one, follows. Null
// is accepted, so a rule can pass the result of a search by name directly.
void EditCatConceptos::pon(QWidget *w, bool on)
{
    if (w == nullptr) {
        return;
    }
    w->setEnabled(on && !m_soloLectura);
    for (const auto &[control, etiqueta] : m_etiquetas) {
        if (control == w) {
            etiqueta->setEnabled(on && !m_soloLectura);
        }
    }
}

// True for a concept below the reserved range. Without an open data set or without a record it is
// false, so the controls that depend on it start closed.
bool EditCatConceptos::usuarioConcepto() const
{
    const ClientDataSet *ds = dataSource()->dataSet();
    return ds != nullptr && ds->isActive() && !ds->isEmpty() &&
           ds->field(QStringLiteral("CO_NUMERO")).asInteger() < kConReservado;
}

// Reads the combo and not the record, so a choice just made counts before it reaches the field.
// The answer is -1 when the name is not that of a combo, a value that none of the rules accepts as
// a type or class.
int EditCatConceptos::valorCombo(const char *campo) const
{
    auto *c = qobject_cast<VelaKeyCombo *>(control(QString::fromLatin1(campo)));
    return c == nullptr ? -1 : c->valor();
}

// Reads the record and not the check box, so code that changes a flag must write the field before
// it runs a rule based on this method.
bool EditCatConceptos::marcado(const char *campo) const
{
    const ClientDataSet *ds = dataSource()->dataSet();
    return ds != nullptr && ds->isActive() && !ds->isEmpty() &&
           ds->field(QString::fromLatin1(campo)).asString() == QLatin1String("S");
}

// The centre of the dialog's rules. A null field means that the record as a whole changed and the
// full set of rules runs; a named field runs those that depend on it and the document, SAT and
// identity rules, which run in both cases.
void EditCatConceptos::cambioRegistro(const Field *campo)
{
    ClientDataSet *ds = dataSource()->dataSet();
    if (ds == nullptr || !ds->isActive() || !isVisible()) {
        return;
    }
    // asignaIdentidad is copying many fields one after another. Rules run now would judge a
    // half-copied concept, so it runs them itself when the copy is complete.
    if (m_asignandoIdentidad) {
        return;
    }
    auto *identidad = qobject_cast<VelaDBKeyLookup *>(control(QStringLiteral("ID_NUMERO")));
    // An identity of 0 with no description shows "No aplica" in place of an empty text. Once the
    // text is there this step is skipped.
    if (identidad != nullptr && identidad->valor() < 1 && identidad->descripcion().isEmpty()) {
        identidad->setLlaveDescripcion(QString(), QString::fromUtf8(kConNoAplica));
    }
    const QString nombre = campo == nullptr ? QString() : campo->fieldName();
    if (campo == nullptr) {
        reglaSistema();
    } else if (nombre == QLatin1String("CO_TIPO")) {
        reglaPercepcion(ds->field(QStringLiteral("CO_TIPO")).asInteger());
    }
    if (campo == nullptr || nombre == QLatin1String("CO_VER_ACC") || nombre == QLatin1String("CO_VER_INF") ||
        nombre == QLatin1String("CO_VER_SUP")) {
        // While the record is being edited, or one of these fields changed, the radio buttons keep
        // the user's choice. Otherwise they are set from CO_VER_ACC: "S" marks the groups with
        // right and anything else marks the groups without restriction.
        if (campo != nullptr || ds->isEditing()) {
            reglaAcceso();
        } else {
            m_navegando = true;
            const bool algunos = marcado("CO_VER_ACC");
            m_algunos->setChecked(algunos);
            m_todos->setChecked(!algunos);
            m_navegando = false;
            reglaAcceso();
        }
    }
    muestraDocumento();
    reglaSat();
    // The versions are read once per concept shown (a save and an authorization read them again).
    const int numero = ds->isEmpty() ? 0 : ds->field(QStringLiteral("CO_NUMERO")).asInteger();
    // m_versionLeida holds the number whose versions are on screen, so repeated notices for
    // concept 25 read them once. A concept being inserted is skipped, and a change of a single
    // field does not ask for them again.
    if (campo == nullptr && ds->state() != DataSetState::Insert && m_versionLeida != numero) {
        refrescaAutorizacion();
    }
    // Runs last on purpose: it sets several controls that the rules above have also set, and its
    // answer is the one that stands.
    reglaIdentidad();
}

// First pass over the controls by concept number, run when the record as a whole changes.
// reglaIdentidad comes after it and sets several of the same controls again, so a control named in
// both lists takes its final state there.
void EditCatConceptos::reglaSistema()
{
    const bool usuario = usuarioConcepto();
    for (const char *campo :
         {"CO_DESCRIP", "CO_TIPO", "CO_ACTIVO", "CO_CALCULA", "CO_QUERY", "CO_IMPRIME", "CO_LISTADO",
          "CO_FORMULA", "CO_X_ISPT", "CO_IMP_CAL", "CO_RECIBO", "CO_CAMBIA", "CO_VER_INF", "CO_VER_SUP"}) {
        pon(control(QString::fromLatin1(campo)), usuario);
    }
    pon(grupo(QStringLiteral("gbImprimir")), usuario);
    pon(grupo(QStringLiteral("gbAcceso")), usuario);
    pon(m_todos, usuario);
    pon(m_algunos, usuario);
    for (const char *campo : {"CO_FORMULA", "CO_X_ISPT", "CO_IMP_CAL", "CO_RECIBO"}) {
        pon(botonFormula(QString::fromLatin1(campo)), usuario);
    }
    // A user concept opens the perception flags according to its type. For a reserved one the
    // group and its five checks are closed without looking at the type.
    if (usuario) {
        reglaPercepcion(valorCombo("CO_TIPO"));
    } else {
        pon(grupo(QStringLiteral("gbPercepcion")), false);
        for (const char *campo : {"CO_MENSUAL", "CO_A_PTU", "CO_G_IMSS", "CO_G_ISPT", "CO_ISN"}) {
            pon(control(QString::fromLatin1(campo)), false);
        }
    }
}

// Types 1 and 4 are the ones with perception flags. Type 1 opens the five of them; type 4 opens
// CO_G_IMSS, CO_G_ISPT and CO_ISN but leaves CO_MENSUAL and CO_A_PTU closed; any other type closes
// the group.
void EditCatConceptos::reglaPercepcion(int tipo)
{
    const bool grupoOn = tipo == 1 || tipo == 4;
    pon(grupo(QStringLiteral("gbPercepcion")), grupoOn);
    pon(control(QStringLiteral("CO_MENSUAL")), tipo == 1);
    pon(control(QStringLiteral("CO_A_PTU")), tipo == 1);
    for (const char *campo : {"CO_G_IMSS", "CO_G_ISPT", "CO_ISN"}) {
        pon(control(QString::fromLatin1(campo)), grupoOn);
    }
}

// Opens a SAT type only for a stamped concept whose properties may be edited and whose class is 1,
// 2 or 4. The lookup then offers the types of that class: class 2 gives the filter "(TB_SAT_CLA =
// 2)". Any other class removes the filter and closes the lookup. The positive and the negative
// side are treated alike and apart from each other.
void EditCatConceptos::reglaSat()
{
    const auto conTipo = [](int clase) { return clase == 1 || clase == 2 || clase == 4; };
    const bool timbra = marcado("CO_TIMBRA") && m_propiedades;
    for (const auto &[clase, tipo] :
         {std::pair{"CO_SAT_CLP", "CO_SAT_TPP"}, std::pair{"CO_SAT_CLN", "CO_SAT_TPN"}}) {
        const int valor = valorCombo(clase);
        auto *lookup = qobject_cast<VelaDBKeyLookup *>(control(QString::fromLatin1(tipo)));
        pon(lookup, timbra && conTipo(valor));
        if (lookup != nullptr) {
            lookup->setFiltro(conTipo(valor) ? QStringLiteral("(TB_SAT_CLA = %1)").arg(valor) : QString());
        }
    }
    const int exento = valorCombo("CO_SAT_EXE");
    // The bridge concept is asked for by treatments 3 and 6 only.
    pon(control(QStringLiteral("CO_SAT_CON")), timbra && (exento == 3 || exento == 6));
}

// Takes the new state as an argument for the groups and class combos, but ends in reglaSat, which
// reads CO_TIMBRA from the record. Both steps also need m_propiedades, so a reserved identity
// keeps the stamping closed even when the concept is stamped.
void EditCatConceptos::reglaTimbrado(bool timbra)
{
    for (const char *g : {"gbPositivo", "gbNegativo", "gbTratamiento"}) {
        pon(grupo(QString::fromLatin1(g)), timbra && m_propiedades);
    }
    for (const char *campo : {"CO_SAT_CLP", "CO_SAT_CLN", "CO_SAT_EXE"}) {
        pon(control(QString::fromLatin1(campo)), timbra && m_propiedades);
    }
    reglaSat();
}

void EditCatConceptos::reglaAcceso()
{
    // A limit amount needs two things: its own check set in the record and a user concept. The
    // group list below follows the radio button in place of a record flag, because the choice
    // shows there first.
    pon(control(QStringLiteral("CO_LIM_INF")), marcado("CO_VER_INF") && usuarioConcepto());
    pon(control(QStringLiteral("CO_LIM_SUP")), marcado("CO_VER_SUP") && usuarioConcepto());
    const bool algunos = m_algunos->isChecked() && usuarioConcepto();
    pon(control(QStringLiteral("CO_GPO_ACC")), algunos);
    pon(m_asignarGrupos, algunos);
}

// Called by a click on either radio button. As the pair is not exclusive, a click on the marked
// button would clear it, so both marks are set again here before anything else.
void EditCatConceptos::eligeAcceso(bool algunos)
{
    (algunos ? m_todos : m_algunos)->setChecked(false);
    (algunos ? m_algunos : m_todos)->setChecked(true);
    if (!m_navegando) {
        ClientDataSet *ds = dataSource()->dataSet();
        if (!enEdicion()) {
            // Without the right the choice goes back to what the record holds.
            cambioRegistro(nullptr);
            return;
        }
        ds->field(QStringLiteral("CO_VER_ACC"))
            .setAsString(algunos ? QStringLiteral("S") : QStringLiteral("N"));
    }
    reglaAcceso();
}

// Decides two separate things from the identity: whether the concept's properties may be edited
// (m_propiedades) and whether the identity itself may be changed (m_identidadCambiable). A concept
// with special permission, or one without an identity, leaves both open. The identity's ID_P_EDIT
// must be "S" for it to count as editable.
void EditCatConceptos::reglaIdentidad()
{
    ClientDataSet *ds = dataSource()->dataSet();
    if (ds == nullptr || !ds->isActive() || ds->isEmpty()) {
        return;
    }
    const bool especial = esConceptoPermisoEspecial(m_dm);
    bool propiedades = true;
    bool cambiable = true;
    if (!especial) {
        const Field &id = ds->field(QStringLiteral("ID_NUMERO"));
        const int actual = id.asInteger();
        // The value now in the field rules the properties and the stored one rules the change of
        // identity. With 5 stored and 8 just chosen, 8 decides the properties and 5 whether the
        // identity may change. If the field is cleared to 0, the properties still follow 5, so
        // clearing it does not open them before the save. A field without an old value uses its
        // present one for both.
        const int guardada = id.oldValue().isNull() ? actual : id.oldValue().toInt();
        const int buscada = actual > 0 ? actual : guardada;
        VelaLookupDataSet &identidades = m_dm.cdsIdentidadesLookUp();
        const auto editable = [&identidades](int numero, bool &hallada) {
            // Locating moves the cursor of the shared lookup data set, so the controls attached to
            // it are kept quiet until the lambda ends.
            const ClientDataSet::ControlsDisabled quietos(identidades);
            hallada =
                identidades.isActive() && identidades.locate(QStringLiteral("ID_NUMERO"), OleVariant(numero));
            return hallada && identidades.field(QStringLiteral("ID_P_EDIT")).asString() == QLatin1String("S");
        };
        if (buscada > 0) {
            bool hallada = false;
            propiedades = editable(buscada, hallada);
            if (!hallada) {
                // An identity that cannot be checked keeps the properties closed.
                propiedades = false;
                // This rule runs on each notice of the record, so the number already reported is
                // remembered and the same missing identity gives one message and not one per
                // change.
                if (m_identidadAvisada != buscada) {
                    m_identidadAvisada = buscada;
                    dsDialogoError(QString::fromUtf8(kConIdentidadError),
                                   QString::fromUtf8(kConIdentidadNoHallada) + QString::number(buscada));
                }
            }
        }
        if (guardada > 0) {
            bool hallada = false;
            const bool edita = editable(guardada, hallada);
            // Only a stored identity that was found and is not editable locks the field. One that
            // is missing from the list closes the properties above but leaves the identity open,
            // so another can be chosen.
            cambiable = !(hallada && !edita);
        }
    }
    m_propiedades = propiedades;
    m_identidadCambiable = cambiable;
    for (const char *campo :
         {"CO_TIPO", "CO_ACTIVO", "CO_CALCULA", "CO_TIMBRA", "CO_USO_NOM", "CO_PS_TIPO", "CO_IMPRIME",
          "CO_LISTADO", "CO_FORMULA", "CO_FRM_ALT", "CO_X_ISPT", "CO_IMP_CAL"}) {
        pon(control(QString::fromLatin1(campo)), propiedades);
    }
    pon(grupo(QStringLiteral("gbImprimir")), propiedades);
    pon(grupo(QStringLiteral("gbPrevision")), propiedades);
    for (const char *campo : {"CO_FORMULA", "CO_FRM_ALT", "CO_X_ISPT", "CO_IMP_CAL"}) {
        pon(botonFormula(QString::fromLatin1(campo)), propiedades);
    }
    pon(control(QStringLiteral("ID_NUMERO")), cambiable);
    // With the properties open, the finer rules for type and stamping run again, because
    // m_propiedades has just changed and they depend on it. Otherwise their controls are closed
    // one by one and the lookups with them.
    if (propiedades) {
        reglaPercepcion(valorCombo("CO_TIPO"));
        reglaTimbrado(marcado("CO_TIMBRA"));
    } else {
        pon(grupo(QStringLiteral("gbPercepcion")), false);
        for (const char *campo : {"CO_MENSUAL", "CO_A_PTU", "CO_G_IMSS", "CO_G_ISPT", "CO_ISN", "CO_SAT_CLP",
                                  "CO_SAT_TPP", "CO_SAT_CLN", "CO_SAT_TPN", "CO_SAT_EXE", "CO_SAT_CON"}) {
            pon(control(QString::fromLatin1(campo)), false);
        }
        for (const char *g : {"gbPositivo", "gbNegativo", "gbTratamiento"}) {
            pon(grupo(QString::fromLatin1(g)), false);
        }
    }
    // Has to be the last step, since the calls above treat the memos like any other control and
    // would leave them closed to a user who may only read.
    reglaSoloLectura();
}

void EditCatConceptos::reglaSoloLectura()
{
    // For a user with the right to modify, the memos only need to become writable again after an
    // earlier read-only showing. Whether they are enabled was settled by the other rules.
    // CO_GPO_ACC is not in this list, as it is filled through its own dialog.
    if (!m_soloLectura) {
        for (const char *campo : kConMemosLectura) {
            if (auto *m = qobject_cast<MemoTabla *>(control(QString::fromLatin1(campo)))) {
                m->setReadOnly(false);
            }
        }
        return;
    }
    // Everything that could change the record is closed; the memos stay readable.
    for (QWidget *w : m_controles) {
        w->setEnabled(false);
    }
    for (const auto &[nombre, boton] : m_formulas) {
        boton->setEnabled(false);
    }
    for (const auto &[nombre, boton] : m_documento) {
        boton->setEnabled(false);
    }
    m_todos->setEnabled(false);
    m_algunos->setEnabled(false);
    m_asignarGrupos->setEnabled(false);
    m_autorizar->setEnabled(false);
    QStringList legibles;
    for (const char *campo : kConMemosLectura) {
        legibles << QString::fromLatin1(campo);
    }
    if (m_algunos->isChecked()) {
        legibles << QStringLiteral("CO_GPO_ACC");
    }
    for (const QString &campo : legibles) {
        // A disabled memo can neither be scrolled nor have its text selected, so these are enabled
        // and made read-only instead.
        if (auto *m = qobject_cast<MemoTabla *>(control(campo))) {
            m->setEnabled(true);
            m->setReadOnly(true);
        }
    }
    const ClientDataSet *ds = dataSource()->dataSet();
    const bool hay = ds != nullptr && ds->isActive() && !ds->isEmpty() &&
                     !ds->field(QStringLiteral("CO_D_NOM")).asString().trimmed().isEmpty();
    // The group box has to be enabled for the view button inside it to work. The other document
    // buttons were closed above, and the view button opens only when the record names a document.
    grupo(QStringLiteral("gbDocumento"))->setEnabled(true);
    botonDocumento("btnVerDocumento")->setEnabled(hay);
}

// Sets the flags that follow from the type, after the user changes type or payroll use. For type 1
// the result is CO_G_ISPT, CO_A_PTU and CO_TIMBRA on, and CO_MENSUAL, CO_G_IMSS and CO_ISN off;
// type 4 differs in leaving CO_A_PTU off. Flags the user had set before are overwritten. Outside
// edit mode nothing is written.
void EditCatConceptos::cambioTipo()
{
    ClientDataSet *ds = dataSource()->dataSet();
    if (ds == nullptr || !ds->isEditing()) {
        return;
    }
    const int t = valorCombo("CO_TIPO");
    // Runs before the fields are written, because two of the values below depend on whether their
    // check box is enabled for the new type.
    reglaPercepcion(t);
    const auto pone = [ds](const char *campo, bool on) {
        ds->field(QString::fromLatin1(campo)).setAsString(on ? QStringLiteral("S") : QStringLiteral("N"));
    };
    pone("CO_MENSUAL", false);
    pone("CO_A_PTU", control(QStringLiteral("CO_A_PTU"))->isEnabled() && t == 1);
    pone("CO_G_IMSS", false);
    pone("CO_G_ISPT", control(QStringLiteral("CO_G_ISPT"))->isEnabled() && (t == 1 || t == 4));
    pone("CO_ISN", false);
    // The print flags get a default only for a new concept: on for types 0 to 4 and off for the
    // others, including the -1 of a missing combo. An existing concept keeps its own.
    if (ds->state() == DataSetState::Insert) {
        pone("CO_IMPRIME", t >= 0 && t <= 4);
        pone("CO_LISTADO", t >= 0 && t <= 4);
    }
    const bool timbra = t == 1 || t == 4;
    // The field is written before the rule runs, as reglaSat reads the flag from the record.
    pone("CO_TIMBRA", timbra);
    reglaTimbrado(timbra);
}

// Sets the mode of the concept search in the state shared through the data module: 3 for treatment
// 3, and 0 for the rest. Treatment 6 also opens the bridge concept but searches with mode 0.
void EditCatConceptos::tratamiento()
{
    const int exento = valorCombo("CO_SAT_EXE");
    ConceptosCatalogos::estado(m_dm).modoBusqueda = exento == 3 ? 3 : 0;
    reglaSat();
}

// Puts the record in edit mode if it is not there yet and tells whether it can be written. The
// state is asked again after doEdit, because the request may not lead to edit mode. Callers write
// only when this gives true.
bool EditCatConceptos::enEdicion()
{
    ClientDataSet *ds = dataSource()->dataSet();
    if (ds == nullptr || !ds->isActive() || m_soloLectura) {
        return false;
    }
    if (!ds->isEditing()) {
        doEdit();
    }
    return ds->isEditing();
}

void EditCatConceptos::editaFormula(const QString &campo)
{
    auto *memo = qobject_cast<MemoTabla *>(control(campo));
    // Edit mode comes first, so the builder does not open for a formula that could not be stored.
    if (memo == nullptr || !enEdicion()) {
        return;
    }
    // The builder gets the text as it stands in the memo, unsaved typing included, and the cursor
    // position in it.
    const QString formula = construyeFormulaSinTruncar(
        kEntidad, memo->toPlainText(), memo->textCursor().position(), TipoEvaluador::evNomina);
    dataSource()->dataSet()->field(campo).setAsString(formula);
}

// Stands in for the normal search of the identity lookup. It narrows the shared data set to what
// is offered for this concept number, searches, and then assigns the choice with its properties.
// It gives false when the search was cancelled or the record could not be edited, and the refresh
// at the end is done in both cases.
bool EditCatConceptos::buscaIdentidad(QString &codigo, QString &descripcion)
{
    ClientDataSet *ds = dataSource()->dataSet();
    if (ds == nullptr || !ds->isActive() || m_soloLectura || !m_identidadCambiable) {
        return false;
    }
    VelaLookupDataSet &identidades = m_dm.cdsIdentidadesLookUp();
    // Loads the narrowed list into the same data set that reglaIdentidad uses for its checks,
    // which is why the data set is refreshed before that rule runs below.
    getIdentidadesLookup(m_dm, ds->field(QStringLiteral("CO_NUMERO")).asInteger());
    bool ok = false;
    {
        // The search runs without the dialog's own search, over the offered identities.
        const auto propia = std::move(identidades.onLookupSearch);
        identidades.onLookupSearch = nullptr;
        QString llave;
        QString texto;
        LookupSearchDialog *busqueda = LookupSearchDialog::current();
        ok = busqueda != nullptr &&
             busqueda->muestraBusqueda(identidades, QString(), llave, texto, false, false, false);
        identidades.onLookupSearch = propia;
        if (ok) {
            codigo = llave;
            descripcion = texto;
        }
    }
    if (ok && enEdicion()) {
        // The number goes into the record before its properties are copied, since reglaIdentidad,
        // called from asignaIdentidad, reads it from there.
        ds->field(QStringLiteral("ID_NUMERO")).setAsInteger(codigo.toInt());
        asignaIdentidad(codigo.toInt());
    } else {
        ok = false;
    }
    identidades.refrescar();
    reglaIdentidad();
    return ok;
}

// Copies the identity's default properties into the concept and tells the user which kind of
// identity it was. A property that the identity data set does not have is skipped and the concept
// keeps its value. When the number is 0 or is not found, nothing is copied and no message appears.
void EditCatConceptos::asignaIdentidad(int numero)
{
    ClientDataSet *ds = dataSource()->dataSet();
    VelaLookupDataSet &identidades = m_dm.cdsIdentidadesLookUp();
    m_asignandoIdentidad = true;
    bool copiadas = false;
    try {
        const ClientDataSet::ControlsDisabled quietos(identidades);
        if (numero > 0 && identidades.locate(QStringLiteral("ID_NUMERO"), OleVariant(numero))) {
            for (const auto &[co, id] : kConPropiedades) {
                if (const Field *origen = identidades.findField(QString::fromLatin1(id))) {
                    ds->field(QString::fromLatin1(co)).setAsString(origen->asString());
                }
            }
            // The copied properties include no alternative formula, so one left from before is
            // cleared and cannot stay beside a CO_FORMULA it was not written for.
            ds->field(QStringLiteral("CO_FRM_ALT")).setAsString(QString());
            copiadas = true;
        }
    } catch (...) {
        // The flag silences cambioRegistro, so it must be lowered on a failure too; otherwise the
        // dialog would stop reacting to changes of the record.
        m_asignandoIdentidad = false;
        throw;
    }
    m_asignandoIdentidad = false;
    if (!copiadas) {
        return;
    }
    m_identidadAvisada.reset();
    // The pass held back during the copy. It also brings m_propiedades up to date, which chooses
    // the message below: open properties give the plain notice, closed ones the notice about a
    // reserved identity.
    reglaIdentidad();
    if (m_propiedades) {
        dsDialogoAdvertencia(QString::fromUtf8(kConAsignacion), QString::fromUtf8(kConAsignacionTexto));
    } else {
        dsDialogoAdvertencia(QString::fromUtf8(kConAsignacionReservada),
                             QString::fromUtf8(kConAsignacionReservadaTexto));
    }
}

void EditCatConceptos::muestraDocumento()
{
    const ClientDataSet *ds = dataSource()->dataSet();
    const QString nombre = ds != nullptr && ds->isActive() && !ds->isEmpty()
                               ? ds->field(QStringLiteral("CO_D_NOM")).asString().trimmed()
                               : QString();
    const bool hay = !nombre.isEmpty();
    if (hay) {
        m_archivo->setText(
            QStringLiteral("Archivo: <span style=\"color: navy;\">%1</span>").arg(nombre.toHtmlEscaped()));
        m_tipoArchivo->setText(descripcionTipoDocumento(ds->field(QStringLiteral("CO_D_EXT")).asString()));
    } else {
        m_archivo->setText(QStringLiteral("<span style=\"color: green;\">%1</span>")
                               .arg(QString::fromUtf8(kConSinDocumento)));
        m_tipoArchivo->clear();
    }
    grupo(QStringLiteral("gbDocumento"))->setEnabled(true);
    for (const char *b : {"EditarDocumentoBtn", "BorrarDocumentoBtn", "btnVerDocumento"}) {
        botonDocumento(b)->setEnabled(hay);
    }
    botonDocumento("AgregarDocumentoBtn")->setEnabled(true);
    // The lines above enable buttons without asking for the user's right, so the read-only rule
    // has to follow them.
    reglaSoloLectura();
}

// Serves both buttons. As an insertion it asks before it replaces a stored document; as a
// modification it needs one to exist and says so when there is none. The record enters edit mode
// only after a file has been chosen, so cancelling the question or the file dialog leaves it
// untouched.
void EditCatConceptos::agregaDocumento(bool nuevo)
{
    ClientDataSet *ds = dataSource()->dataSet();
    if (ds == nullptr || !ds->isActive() || m_soloLectura) {
        return;
    }
    const QString nombre = ds->field(QStringLiteral("CO_D_NOM")).asString().trimmed();
    if (!nuevo && nombre.isEmpty()) {
        dsDialogoError(windowTitle(), QString::fromUtf8(kConDocumentoVacio));
        return;
    }
    if (nuevo && !nombre.isEmpty() &&
        !dsDialogoConfirmaSiNo(windowTitle(), QString::fromUtf8(kConSustituir).arg(nombre), false)) {
        return;
    }
    const QString archivo = QFileDialog::getOpenFileName(this, QStringLiteral("Documento"));
    if (archivo.isEmpty()) {
        return;
    }
    if (!enEdicion()) {
        return;
    }
    m_dm.cargaDocumento(archivo, QString(), true);
    muestraDocumento();
}

void EditCatConceptos::borraDocumento()
{
    ClientDataSet *ds = dataSource()->dataSet();
    if (ds == nullptr || !ds->isActive() || m_soloLectura) {
        return;
    }
    const QString nombre = ds->field(QStringLiteral("CO_D_NOM")).asString().trimmed();
    if (!dsDialogoConfirmaSiNo(windowTitle(), QString::fromUtf8(kConBorrarDocumento).arg(nombre), false)) {
        return;
    }
    // The confirmation comes before this step, so an answer of no does not leave the record in
    // edit mode.
    if (!enEdicion()) {
        return;
    }
    m_dm.borraDocumento();
    muestraDocumento();
}

void EditCatConceptos::eligeGrupos()
{
    ClientDataSet *ds = dataSource()->dataSet();
    if (ds == nullptr || !ds->isActive() || m_soloLectura) {
        return;
    }
    // The group dialog keeps a reference to this data set. It is a local that lives only while it
    // is shown, so the reference stays valid.
    CatConGposAcceso forma(m_dm, *ds, this);
    ejecutaModal(forma);
}

// Reads the version data of the concept and fills the read-only fields, which are blank when there
// is no version. It also records the concept number in m_versionLeida, so cambioRegistro does not
// repeat the reading; with no concept the value is left empty.
void EditCatConceptos::refrescaAutorizacion()
{
    actualizarDatosVersionConcepto(m_dm);
    VelaClientDataSet &version = m_dm.cdsConceptosVersion();
    const bool hay = version.isActive() && !version.isEmpty();
    const ClientDataSet *ds = dataSource()->dataSet();
    m_versionLeida = ds != nullptr && ds->isActive() && !ds->isEmpty()
                         ? std::optional<int>(ds->field(QStringLiteral("CO_NUMERO")).asInteger())
                         : std::nullopt;
    for (const auto &[campo, e] : m_version) {
        const Field *f = hay ? version.findField(campo) : nullptr;
        e->setText(f != nullptr ? f->displayText() : QString());
    }
    const auto entero = [&](const char *campo) {
        const Field *f = hay ? version.findField(QString::fromLatin1(campo)) : nullptr;
        return f != nullptr ? f->asInteger() : 0;
    };
    const Field *autorizado = hay ? version.findField(QStringLiteral("AUTORIZADO")) : nullptr;
    // The number is taken from the version row. Without a row it reads as 0, so the button stays
    // visible, but it is disabled below because KC_VERSION reads as 0 too.
    if (entero("CO_NUMERO") > kConReservado - 1) {
        m_autorizar->setVisible(false);
        m_autorizar->setEnabled(false);
    } else {
        m_autorizar->setVisible(true);
        // Authorizing needs the right to modify, a version of 1 or more, and an AUTORIZADO that
        // holds exactly "N". A missing field counts as not ready.
        m_autorizar->setEnabled(!m_soloLectura && entero("KC_VERSION") >= 1 && autorizado != nullptr &&
                                autorizado->asString() == QLatin1String("N"));
    }
}

void EditCatConceptos::autorizaConfiguracion()
{
    if (m_soloLectura) {
        return;
    }
    // The user authorization is tried only when the first step succeeds. The fields are read again
    // in either case, so the screen shows the state reached.
    if (autorizarConceptoPruebas(m_dm)) {
        autorizarConceptoUsuario(m_dm);
    }
    refrescaAutorizacion();
}

void EditCatConceptos::escribirCambios()
{
    if (m_soloLectura) {
        return;
    }
    BaseEdicion::escribirCambios();
    ClientDataSet *ds = dataSource()->dataSet();
    // Still in edit mode or with pending changes, the record was not stored. The notices speak of
    // a saved concept and the versions would be unchanged, so both are skipped.
    if (ds == nullptr || !ds->isActive() || ds->isEditing() || ds->changeCount() > 0) {
        return;
    }
    avisosDespuesDeGrabar();
    refrescaAutorizacion();
}

// Warns after a save about stamping settings that look incomplete; it changes nothing in the
// record. The values come from the row on which the concepts list stands and not from the detail
// data set. A field that the list lacks reads as 0 or as blank text.
void EditCatConceptos::avisosDespuesDeGrabar()
{
    VelaLookupDataSet &lista = m_dm.cdsConceptos();
    if (!lista.isActive() || lista.isEmpty()) {
        return;
    }
    const auto entero = [&lista](const char *campo) {
        const Field *f = lista.findField(QString::fromLatin1(campo));
        return f != nullptr ? f->asInteger() : 0;
    };
    const auto texto = [&lista](const char *campo) {
        const Field *f = lista.findField(QString::fromLatin1(campo));
        return f != nullptr ? f->asString() : QString();
    };
    const int tipo = entero("CO_TIPO");
    const bool percepcion = tipo == 1 || tipo == 4;
    // Applies to an active, stamped concept of type 1 or 4 that has neither a positive nor a
    // negative SAT class. One class is enough to avoid the warning. The user is then taken to the
    // stamping page, with the focus on the positive class.
    if (percepcion && entero("CO_SAT_CLP") == 0 && entero("CO_SAT_CLN") == 0 &&
        texto("CO_TIMBRA") == QLatin1String("S") && texto("CO_ACTIVO") == QLatin1String("S")) {
        dsDialogoAdvertencia(windowTitle(), QString::fromUtf8(kConSinTimbrado));
        for (int i = 0; i < m_paginas->count(); ++i) {
            if (m_paginas->tabText(i) == QLatin1String("Timbrado")) {
                m_paginas->setCurrentIndex(i);
            }
        }
        if (QWidget *clase = control(QStringLiteral("CO_SAT_CLP"))) {
            clase->setFocus();
        }
    }
    const int puente = entero("CO_SAT_CON");
    if (entero("CO_SAT_EXE") == 3 && percepcion && puente > 0) {
        // The bridge is looked for in a copy, so the list keeps its row and with it the concept
        // that the user has just saved.
        VelaLookupDataSet copia;
        copia.copiaDatos(lista);
        // With treatment 3, a bridge concept must exist and have both type 3 and SAT class 3. A
        // bridge 50 of type 3 with class 1, for example, gives the warning with its number and
        // description.
        if (!copia.locate(QStringLiteral("CO_NUMERO"), OleVariant(puente)) ||
            copia.field(QStringLiteral("CO_TIPO")).asInteger() != 3 ||
            copia.field(QStringLiteral("CO_SAT_CLP")).asInteger() != 3) {
            const QString descripcion = copia.locate(QStringLiteral("CO_NUMERO"), OleVariant(puente))
                                            ? copia.field(QStringLiteral("CO_DESCRIP")).asString()
                                            : QString();
            dsDialogoAdvertencia(windowTitle(), QString::fromUtf8(kConPuente).arg(puente).arg(descripcion));
        }
    }
}

void EditCatConceptos::doLookup()
{
    buscaRegistroEntero(QStringLiteral("Número"), QString::fromUtf8("Concepto de Nómina"),
                        QStringLiteral("CO_NUMERO"), m_dm.cdsConceptos());
}

// The form of the concept that the list stands on.
void EditCatConceptos::imprimirForma()
{
    const EstadoConceptos &estado = ConceptosCatalogos::estado(m_dm);
    // Printing the concept form is an optional callback of the shared state; when it is not set,
    // the base class prints in its own way.
    if (!estado.imprimeFormaRegistro) {
        BaseEdicion::imprimirForma();
        return;
    }
    estado.imprimeFormaRegistro(entidad::kConceptos, m_dm.cdsConceptos());
}

// --- Group access ---------------------------------------------------------------------------------

CatConGposAcceso::CatConGposAcceso(DmCatalogos &dm, ClientDataSet &concepto, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
    , m_concepto(concepto)
{
    setObjectName(QStringLiteral("CatConGposAcceso"));
    setWindowTitle(QStringLiteral("Asignar Acceso a Grupos"));
    auto *l = new QVBoxLayout(areaCliente());
    l->addWidget(new QLabel(
        QString::fromUtf8("Seleccionar Grupos que tendrán Acceso a Registrar Excepciones."), areaCliente()));
    m_niveles = new QListWidget(areaCliente());
    m_niveles->setObjectName(QStringLiteral("Niveles"));
    l->addWidget(m_niveles, 1);
    auto *botones = new QHBoxLayout();
    m_prender = new QPushButton(QStringLiteral("&Prender Todos"), areaCliente());
    m_prender->setObjectName(QStringLiteral("Prender"));
    m_prender->setToolTip(QStringLiteral("Seleccionar Todos"));
    m_apagar = new QPushButton(QStringLiteral("&Apagar Todos"), areaCliente());
    m_apagar->setObjectName(QStringLiteral("Apagar"));
    m_apagar->setToolTip(QStringLiteral("Deshabilitar Todos"));
    botones->addWidget(m_prender);
    botones->addWidget(m_apagar);
    botones->addStretch(1);
    l->addLayout(botones);
    // A mark changed by the user makes OK available. Code that sets marks blocks this signal and
    // decides about OK itself.
    connect(m_niveles, &QListWidget::itemChanged, this, [this] { ok()->setEnabled(true); });
    connect(m_prender, &QPushButton::clicked, this, [this] { marcaTodos(true); });
    connect(m_apagar, &QPushButton::clicked, this, [this] { marcaTodos(false); });
    resize(380, 360);
}

// Loads the groups at each showing, so marks left by a cancelled visit do not come back. The
// signals are blocked while the items are created, and OK starts disabled until a mark changes.
// Items and m_lista are filled in the same order, on which accept relies.
void CatConGposAcceso::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    ConceptosCatalogos::cargaListaGrupos(m_dm, m_concepto, m_lista);
    const QSignalBlocker quieto(m_niveles);
    m_niveles->clear();
    for (const GrupoConcepto &g : m_lista) {
        // Created with the list as parent, the item is added to it and belongs to it, so clear()
        // deletes it at the next showing.
        auto *item = new QListWidgetItem(g.texto, m_niveles);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(g.marca > 0 ? Qt::Checked : Qt::Unchecked);
    }
    ok()->setEnabled(false);
    m_niveles->setFocus();
}

void CatConGposAcceso::marcaTodos(bool marca)
{
    // With the signals blocked, the marks do not enable OK one by one, so it is enabled once at
    // the end, even if each group already had that mark.
    const QSignalBlocker quieto(m_niveles);
    for (int i = 0; i < m_niveles->count(); ++i) {
        m_niveles->item(i)->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
    }
    ok()->setEnabled(true);
}

void CatConGposAcceso::accept()
{
    // Row i of the screen is group i of m_lista, so the marks are copied back by position as 1 or
    // 0. The loop ends with the shorter of the two.
    for (int i = 0; i < m_niveles->count() && i < int(m_lista.size()); ++i) {
        m_lista[std::size_t(i)].marca = m_niveles->item(i)->checkState() == Qt::Checked ? 1 : 0;
    }
    // The marks go into the concept before the dialog closes. Cancelling does not pass through
    // here and leaves the concept's groups as they were.
    ConceptosCatalogos::descargaListaGrupos(m_concepto, m_lista);
    VelaDlgModal::accept();
}

} // namespace cardo
