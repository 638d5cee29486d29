/*
 * Sets the handlers by which the data sets of the position profiles fetch, default, check and send
 * their rows to the catalog server. The handlers share the EstadoPerfiles taken from the module:
 * the section that filtraDatosSeccion makes current decides which fields are fetched and which
 * section a new field or description row belongs to. Sections, fields and description rows are
 * sent through enviaConOrden, which brings back the server's order number; the profiles and the
 * list of positions go through perfilesGrabaPerfiles. instalaPerfiles has to run before these data
 * sets are used, since without it they have none of this behaviour.
 */
#include "catalogos/perfiles.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/sql_filter.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

#include <QScopeGuard>

#include <algorithm>
#include <limits>

namespace cardo {

namespace {

const QString kPerfilesNombreSeccion = QString::fromUtf8("El nombre de la sección no puede quedar vacío");
const QString kPerfilesBorraSeccion =
    QString::fromUtf8("¿ Si borra esta sección eliminará información capturada referente a la sección ?");
const QString kPerfilesTituloVacio = QString::fromUtf8("El Título del campo no puede quedar vacío");
const QString kPerfilesCampoVacio = QStringLiteral("El campo no puede quedar vacío");
const QString kPerfilesLimite = QStringLiteral("El ancho límite debe ser mayor o igual a  0 (cero) ");
const QString kPerfilesCampoExiste = QStringLiteral("El nombre del campo ya existe");
const QString kPerfilesTipoInvalido = QString::fromUtf8("El tipo de campo es inválido");
const QString kPerfilesEdad = QString::fromUtf8("La edad debe ser de 16 a 100 años");
const QString kPerfilesExperiencia =
    QString::fromUtf8("Los años de experiencia debe ser menor o igual a 100 años");
const QString kPerfilesCopiarCaption = QStringLiteral("Copiar perfil");
const QString kPerfilesNoCopiado = QStringLiteral("El perfil no pudo ser copiado");

// Hands one entity number to the installed notice as a list of one, and does nothing while no
// notice is installed.
void perfilesAvisa(DmCatalogos &dm, int entidad)
{
    const EstadoPerfiles &e = PerfilesCatalogos::estado(dm);
    if (e.setDataChange) {
        e.setDataChange({entidad});
    }
}

// The order numbers are shown blank until the server gives them.
void perfilesOrdenTexto(VelaClientDataSet &d, const char *campo)
{
    // Only the text changes, not the value: a row still at 0 shows blank, a row numbered 3 shows
    // "3". A data set without the column is left as it is.
    if (Field *f = d.findField(QString::fromLatin1(campo))) {
        f->events().onGetText = [](const Field &f, bool) {
            return f.asInteger() == 0 ? QString() : QString::number(f.asInteger());
        };
    }
}

// The send and the deletion of a list that refetches after every deletion.
void perfilesBorraYRefresca(ClientDataSet &c)
{
    // The event hands over the base class, so this handler may only be hung on a VelaClientDataSet
    // or a class derived from it, as both of its users are.
    auto &d = static_cast<VelaClientDataSet &>(c);
    // A deletion that happens while a send is under way must not start a second send from inside
    // the first, so the send and the refetch are both skipped then.
    if (!d.enviando()) {
        d.enviar();
        d.refrescar();
    }
}

// Sections are edited, sent and deleted on their own data set. A deletion goes from alBorrar to
// deleteRecord, then afterDelete sends it and reads the list again; new and changed rows go
// through alEnviarDatos.
void perfilesInstalaSecciones(DmCatalogos &dm)
{
    VelaLookupDataSet &s = dm.cdsSeccionesPerfil();
    s.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getSeccionesPerfil(dm.empresa()).toByteArray());
        // No unique key is kept on the client, so a repeated code is left for the server to
        // refuse, and the refusal comes back through reconciliar.
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("DT_ORDEN"));
    };
    s.alCrearCampos = [](VelaClientDataSet &d) { perfilesOrdenTexto(d, "DT_ORDEN"); };
    // 0 means that the section has no number yet: perfilesOrdenTexto shows it blank, and
    // enviaConOrden replaces it once the server returns a number above 0.
    s.events().onNewRecord = [](ClientDataSet &d) { d.field(QStringLiteral("DT_ORDEN")).setAsInteger(0); };
    s.events().beforePost = [](ClientDataSet &d) {
        // The focus moves before validaCodigo is called, because nothing after that call runs if
        // it throws.
        if (d.field(QStringLiteral("DT_CODIGO")).asString().trimmed().isEmpty()) {
            d.field(QStringLiteral("DT_CODIGO")).focusControl();
        }
        DmCatalogos::validaCodigo(d, QStringLiteral("DT_CODIGO"));
        if (d.field(QStringLiteral("DT_NOMBRE")).asString().trimmed().isEmpty()) {
            d.field(QStringLiteral("DT_NOMBRE")).focusControl();
            throw DataSetError(kPerfilesNombreSeccion);
        }
    };
    s.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        const bool enviado = PerfilesCatalogos::enviaConOrden(
            d, QStringLiteral("DT_ORDEN"), [&dm](const OleVariant &delta, int &errores, int &orden) {
                return dm.servidorCatalogos().grabaSeccion(dm.empresa(), delta, errores, orden);
            });
        // A send that finds nothing pending also returns true and gives the notice; refused rows
        // hold it back.
        if (enviado) {
            perfilesAvisa(dm, PerfilesCatalogos::kEntidadSecciones);
        }
    };
    s.alBorrar = [](VelaClientDataSet &d) {
        // An empty list asks nothing. Otherwise the row goes only when the user accepts the
        // warning, because the deletion is sent at once by afterDelete and cannot be cancelled
        // later.
        if (!d.isEmpty() && dsDialogoAtencion(kPerfilesBorraSeccion)) {
            d.deleteRecord();
        }
    };
    s.events().afterDelete = &perfilesBorraYRefresca;
}

// The checks of a section's field before it is posted, in the order the user meets them.
void perfilesRevisaCampo(DmCatalogos &dm, ClientDataSet &d)
{
    // Each refusal below focuses its field and then throws, which stops the post. The first
    // failing check is the only one the user sees.
    DmCatalogos::validaCodigo(d, QStringLiteral("DT_CODIGO"));
    Field &titulo = d.field(QStringLiteral("DF_TITULO"));
    if (titulo.asString().trimmed().isEmpty()) {
        titulo.focusControl();
        throw DataSetError(kPerfilesTituloVacio);
    }
    Field &campo = d.field(QStringLiteral("DF_CAMPO"));
    if (campo.asString().trimmed().isEmpty()) {
        campo.focusControl();
        throw DataSetError(kPerfilesCampoVacio);
    }
    const int control = d.field(QStringLiteral("DF_CONTROL")).asInteger();
    Field &valores = d.field(QStringLiteral("DF_VALORES"));
    Field &limite = d.field(QStringLiteral("DF_LIMITE"));
    // Values belong to kinds 4 and 5, which tipoCampo turns into a combo and a list box. For other
    // kinds they are emptied without a message: a list typed under kind 4 is gone if the kind is 2
    // when the row is posted.
    if (control != 4 && control != 5 && !valores.asString().isEmpty()) {
        valores.setAsString(QString());
    }
    // The width limit belongs to kinds 0 and 1, text and memo. As other kinds are set to 0 first,
    // the negative check that follows can only refuse those two: -5 under kind 2 becomes 0 and
    // passes, while -5 under kind 0 is refused.
    if (control != 0 && control != 1 && limite.asInteger() != 0) {
        limite.setAsInteger(0);
    }
    if (limite.asInteger() < 0) {
        limite.focusControl();
        throw DataSetError(kPerfilesLimite);
    }
    // The list was built when the row entered insert or edit and leaves out the column that an
    // edited row already had, so keeping that column is no clash. Names are compared whole after
    // the split, so part of a name does not count as a match.
    const QString &lista = PerfilesCatalogos::estado(dm).listaCampos;
    if (!lista.isEmpty() && lista.split(u',').contains(campo.asString())) {
        campo.focusControl();
        throw DataSetError(kPerfilesCampoExiste);
    }
    DmCatalogos::validaMemoField(d, QStringLiteral("DF_VALORES"));
    // Needs both the column and the kind: DP_NUME_01 with kind 2 is accepted, with kind 0 it is
    // refused and the focus goes to the kind.
    if (!PerfilesCatalogos::controlValido(campo.asString(), control)) {
        d.field(QStringLiteral("DF_CONTROL")).focusControl();
        throw DataSetError(kPerfilesTipoInvalido);
    }
}

// The fetch asks for the section held in seccionCampos and a new row takes the same one, so the
// section has to be stored before the data set is refreshed, as filtraDatosSeccion does.
void perfilesInstalaCampos(DmCatalogos &dm)
{
    VelaClientDataSet &c = dm.cdsCamposPerfil();
    c.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos()
                      .getCamposPerfil(dm.empresa(), PerfilesCatalogos::estado(dm).seccionCampos)
                      .toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("DF_ORDEN"));
    };
    c.alCrearCampos = [&dm](VelaClientDataSet &d) {
        d.listaFija(QStringLiteral("DF_CONTROL"), ListasFijas::lfControles);
        d.maskNumerico(QStringLiteral("DF_LIMITE"), QStringLiteral("#"));
        perfilesOrdenTexto(d, "DF_ORDEN");
        // The section's name is looked up by DT_CODIGO, so without that column no DT_NOMBRE is
        // created. Anything added after this return is skipped for such a packet too.
        if (d.findField(QStringLiteral("DT_CODIGO")) == nullptr) {
            return;
        }
        // The section's name as the sections read last give it (they are not fetched for it).
        Field &nombre = d.createCalculated(QStringLiteral("DT_NOMBRE"), FieldType::String, 40);
        nombre.events().onGetText = [&dm, &d](const Field &, bool) {
            QString texto;
            // The name is worked out whenever the text is asked for. While the sections are closed
            // it stays empty, since opening them here would mean a trip to the server just to
            // paint a cell.
            VelaLookupDataSet &secciones = dm.cdsSeccionesPerfil();
            if (secciones.isActive()) {
                secciones.lookupKey(d.field(QStringLiteral("DT_CODIGO")).asString(), QString(), texto);
            }
            return texto;
        };
    };
    c.events().onNewRecord = [&dm](ClientDataSet &d) {
        d.field(QStringLiteral("DT_CODIGO")).setAsString(PerfilesCatalogos::estado(dm).seccionCampos);
        d.field(QStringLiteral("DF_ORDEN")).setAsInteger(0);
        d.field(QStringLiteral("DF_CONTROL")).setAsInteger(0);
        d.field(QStringLiteral("DF_LIMITE")).setAsInteger(0);
    };
    // The taken columns are gathered before the row is opened. An insert passes no column to leave
    // out, so those of all the rows count as taken; an edit passes its own DF_CAMPO, so that one
    // stays allowed.
    c.events().beforeInsert = [&dm](ClientDataSet &d) {
        PerfilesCatalogos::llenaListaCampos(dm, static_cast<VelaClientDataSet &>(d), QString());
    };
    c.events().beforeEdit = [&dm](ClientDataSet &d) {
        PerfilesCatalogos::llenaListaCampos(dm, static_cast<VelaClientDataSet &>(d),
                                            d.field(QStringLiteral("DF_CAMPO")).asString());
    };
    c.events().beforePost = [&dm](ClientDataSet &d) { perfilesRevisaCampo(dm, d); };
    c.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        // The result is not used: a change in the fields gives no notice, and refused rows have
        // already been through reconciliar.
        PerfilesCatalogos::enviaConOrden(
            d, QStringLiteral("DF_ORDEN"), [&dm](const OleVariant &delta, int &errores, int &orden) {
                return dm.servidorCatalogos().grabaCamposPerfil(dm.empresa(), delta, errores, orden);
            });
    };
    c.events().afterDelete = &perfilesBorraYRefresca;
}

// Sends the pending rows of either data set, the profiles or the list of positions, under the one
// catalog number. Only the profiles ask for the notice through avisa.
void perfilesGrabaPerfiles(DmCatalogos &dm, VelaClientDataSet &d, bool avisa)
{
    // A row still being edited has to be posted before the changes are counted, or it would be
    // missing from the delta. With nothing pending the server is not called and no notice is
    // given.
    d.postData();
    if (d.changeCount() <= 0) {
        return;
    }
    int errores = 0;
    const bool limpio = d.reconciliar(dm.servidorCatalogos().grabaCatalogo(
        dm.empresa(), PerfilesCatalogos::kCatalogoPerfiles, d.deltaNull(), errores));
    if (limpio && avisa) {
        perfilesAvisa(dm, PerfilesCatalogos::kEntidadPerfiles);
    }
}

// Serves both the minimum and the maximum age. The ends belong to the range: 16 and 100 pass, 15
// and 101 are refused.
void perfilesValidaEdad(Field &f)
{
    if (f.asInteger() < 16 || f.asInteger() > 100) {
        throw DataSetError(kPerfilesEdad);
    }
}

// Two data sets work as a pair: cdsPerfilesPuesto lists the positions and cdsPerfiles holds the
// profile being worked on. Adding or modifying in the list sets agregandoPerfil, refetches
// cdsPerfiles and passes the action on to it. The flag must be set before refrescar(), because the
// fetch reads it to choose the position it asks for.
void perfilesInstalaPerfiles(DmCatalogos &dm)
{
    VelaLookupDataSet &pp = dm.cdsPerfilesPuesto();
    pp.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getPerfilesPuesto(dm.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("PU_CODIGO"));
    };
    pp.alAgregar = [&dm](VelaClientDataSet &) {
        PerfilesCatalogos::estado(dm).agregandoPerfil = true;
        dm.cdsPerfiles().refrescar();
        dm.cdsPerfiles().agregar();
    };
    pp.alModificar = [&dm](VelaClientDataSet &) {
        PerfilesCatalogos::estado(dm).agregandoPerfil = false;
        dm.cdsPerfiles().refrescar();
        dm.cdsPerfiles().modificar();
    };
    // Deleting a position's row deletes its profile, under the profiles' number.
    pp.alEnviarDatos = [&dm](VelaClientDataSet &d) { perfilesGrabaPerfiles(dm, d, false); };
    pp.events().afterDelete = &DmCatalogos::enviaAlMomento;

    VelaClientDataSet &p = dm.cdsPerfiles();
    p.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        const EstadoPerfiles &e = PerfilesCatalogos::estado(dm);
        VelaLookupDataSet &puestos = dm.cdsPerfilesPuesto();
        // The position is left empty when a profile is being added or when the list is closed or
        // has no rows; otherwise it is that of the list's current row. The tests on the list stand
        // before the field is read, since without a row there is nothing to read.
        const QString puesto = e.agregandoPerfil || !puestos.isActive() || puestos.isEmpty()
                                   ? QString()
                                   : puestos.field(QStringLiteral("PU_CODIGO")).asString();
        d.setData(dm.servidorCatalogos().getPerfiles(dm.empresa(), puesto).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("PU_CODIGO"));
    };
    p.alCrearCampos = [&dm](VelaClientDataSet &d) {
        // The positions are connected first because the name is looked up in them, whichever of
        // the two branches below provides it.
        dm.cdsPuestos().conectar();
        if (Field *descripcion = d.findField(QStringLiteral("PU_DESCRIP"))) {
            // The server's column is the name when the row was read; a position typed since then
            // shows its own.
            descripcion->events().onGetText = [&dm, &d](const Field &, bool) {
                QString nombre;
                dm.cdsPuestos().lookupKey(d.field(QStringLiteral("PU_CODIGO")).asString(), QString(), nombre);
                return nombre;
            };
        } else {
            // A packet without the name column gets it as a lookup field on the position's code,
            // so PU_DESCRIP exists either way.
            d.createSimpleLookup(dm.cdsPuestos(), QStringLiteral("PU_DESCRIP"), QStringLiteral("PU_CODIGO"));
        }
        d.listaFija(QStringLiteral("PF_ESTUDIO"), ListasFijas::lfEstudios);
        Field &sexo = d.field(QStringLiteral("PF_SEXO"));
        // An empty sex is shown as "I", and "I" typed back is stored as empty. The two handlers
        // have to change together: without the second, the letter itself would be stored.
        sexo.events().onGetText = [](const Field &f, bool) {
            return f.asString().trimmed().isEmpty() ? QStringLiteral("I") : f.asString();
        };
        sexo.events().onSetText = [](Field &f, const QString &texto) {
            f.setAsString(texto == QLatin1String("I") ? QString() : texto);
        };
        d.field(QStringLiteral("PF_EDADMIN")).events().onValidate = &perfilesValidaEdad;
        d.field(QStringLiteral("PF_EDADMAX")).events().onValidate = &perfilesValidaEdad;
        d.field(QStringLiteral("PF_EXP_PTO")).events().onValidate = [](Field &f) {
            if (f.asInteger() > 100) {
                throw DataSetError(kPerfilesExperiencia);
            }
        };
    };
    p.events().onNewRecord = [&dm](ClientDataSet &d) {
        d.field(QStringLiteral("PF_ESTUDIO")).setAsInteger(0);
        const ContextoCatalogos &c = dm.contexto();
        // With no fechaDefault in the context the date is a default-built DateTime, not today's.
        d.field(QStringLiteral("PF_FECHA")).setAsDateTime(c.fechaDefault ? c.fechaDefault() : DateTime());
        d.field(QStringLiteral("PF_SEXO")).setAsString(QString());
        d.field(QStringLiteral("PF_EXP_PTO")).setAsInteger(0);
        // Both starting ages, 18 and 60, have to lie inside the range that perfilesValidaEdad
        // accepts.
        d.field(QStringLiteral("PF_EDADMIN")).setAsInteger(18);
        d.field(QStringLiteral("PF_EDADMAX")).setAsInteger(60);
    };
    p.events().beforePost = [](ClientDataSet &d) {
        for (const char *memo : {"PF_DESCRIP", "PF_OBJETIV", "PF_POSTING"}) {
            DmCatalogos::validaMemoField(d, QString::fromLatin1(memo));
        }
    };
    p.alEnviarDatos = [&dm](VelaClientDataSet &d) { perfilesGrabaPerfiles(dm, d, true); };
    p.alAgregar = [&dm](VelaClientDataSet &d) {
        // The row is appended before the wizard starts, because the wizard gets no arguments and
        // works on the row it finds open in cdsPerfiles.
        d.append();
        const EstadoPerfiles &e = PerfilesCatalogos::estado(dm);
        if (e.muestraWizard) {
            e.muestraWizard();
        }
    };
}

// The description rows belong to the profile that is current in cdsPerfiles: both the fetch and a
// new row take the position from there, so that data set has to stand on the right row first. A
// new row also takes the current section, which agrees with the filter that filtraDatosSeccion
// puts on, so it stays in view.
void perfilesInstalaDescripciones(DmCatalogos &dm)
{
    VelaClientDataSet &r = dm.cdsDescPerfil();
    r.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        VelaClientDataSet &perfiles = dm.cdsPerfiles();
        const QString puesto = perfiles.isActive() && !perfiles.isEmpty()
                                   ? perfiles.field(QStringLiteral("PU_CODIGO")).asString()
                                   : QString();
        d.setData(dm.servidorCatalogos().getDescPerfil(dm.empresa(), puesto).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("DT_CODIGO;DP_ORDEN"));
    };
    r.alCrearCampos = [&dm](VelaClientDataSet &d) {
        for (int i = 0; i < d.fieldCount(); ++i) {
            Field &f = d.fieldAt(i);
            // The format follows the column's data type, not its name, so a packet with other
            // columns needs no change here.
            if (f.dataType() == FieldType::Float || f.dataType() == FieldType::Currency) {
                d.maskPesos(f.fieldName());
            } else if (f.isDateTimeField()) {
                d.maskFecha(f.fieldName());
            } else if (f.isBlobField()) {
                // While a row is edited its long texts show in the dialog, not in the grid.
                f.events().onGetText = [&dm](const Field &campo, bool) {
                    return PerfilesCatalogos::estado(dm).editando ? QString() : campo.asString();
                };
            }
        }
        dm.cdsPuestos().conectar();
        // The lookup is created only when the packet did not bring the column, so that there are
        // not two fields of one name.
        if (d.findField(QStringLiteral("PU_DESCRIP")) == nullptr) {
            d.createSimpleLookup(dm.cdsPuestos(), QStringLiteral("PU_DESCRIP"), QStringLiteral("PU_CODIGO"));
        }
    };
    r.events().onNewRecord = [&dm](ClientDataSet &d) {
        d.field(QStringLiteral("PU_CODIGO"))
            .setAsString(dm.cdsPerfiles().field(QStringLiteral("PU_CODIGO")).asString());
        d.field(QStringLiteral("DT_CODIGO")).setAsString(PerfilesCatalogos::estado(dm).seccionCampos);
        d.field(QStringLiteral("DP_ORDEN")).setAsInteger(0);
    };
    // Raised before an insert or an edit, and lowered by a cancel or at the end of the send. The
    // post alone does not lower it, so the long texts stay hidden until the send is over.
    const auto editando = [&dm](ClientDataSet &) { PerfilesCatalogos::estado(dm).editando = true; };
    r.events().beforeInsert = editando;
    r.events().beforeEdit = editando;
    r.events().afterCancel = [&dm](ClientDataSet &) { PerfilesCatalogos::estado(dm).editando = false; };
    r.events().beforePost = [](ClientDataSet &d) {
        for (int i = 0; i < d.fieldCount(); ++i) {
            const Field &f = d.fieldAt(i);
            // Only stored columns are checked; calculated and lookup fields are not part of what
            // is saved.
            if (f.isBlobField() && f.fieldKind() == FieldKind::Data) {
                DmCatalogos::validaMemoField(d, f.fieldName());
            }
        }
    };
    r.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        EstadoPerfiles &e = PerfilesCatalogos::estado(dm);
        // The server call takes a list of column names beside the delta, so the names are gathered
        // from the data set in field order and joined with commas.
        QStringList nombres;
        for (int i = 0; i < d.fieldCount(); ++i) {
            nombres.append(d.fieldAt(i).fieldName());
        }
        const QString campos = nombres.join(u',');
        // The guard lowers the flag on each way out, a throw included. It must act after
        // enviaConOrden, not before: storing the order number there calls edit(), whose beforeEdit
        // raises the flag again.
        const auto fin = qScopeGuard([&e] { e.editando = false; });
        PerfilesCatalogos::enviaConOrden(
            d, QStringLiteral("DP_ORDEN"), [&dm, &campos](const OleVariant &delta, int &errores, int &orden) {
                return dm.servidorCatalogos().grabaDescPerfil(dm.empresa(), delta, campos, errores, orden);
            });
    };
    r.events().afterDelete = &DmCatalogos::enviaAlMomento;
}

} // namespace

EstadoPerfiles &PerfilesCatalogos::estado(DmCatalogos &dm)
{
    return dm.estado<EstadoPerfiles>();
}

// The prefixes are those that controlValido has rules for. A column added here with a new prefix
// would take any kind until a rule is added there.
QStringList PerfilesCatalogos::columnasDescripcion()
{
    return {QStringLiteral("DP_TEXT_01"), QStringLiteral("DP_TEXT_02"), QStringLiteral("DP_TEXT_03"),
            QStringLiteral("DP_MEMO_01"), QStringLiteral("DP_MEMO_02"), QStringLiteral("DP_MEMO_03"),
            QStringLiteral("DP_NUME_01"), QStringLiteral("DP_FECH_01")};
}

// 0 and any number not listed give a text field, so an unknown kind still builds something. The
// numbers have to agree with the rules in controlValido and with the tests in perfilesRevisaCampo,
// where 4 and 5 keep values and 0 and 1 keep a limit.
ExCampoTipo PerfilesCatalogos::tipoCampo(int control)
{
    switch (control) {
    case 1:
        return ExCampoTipo::xctMemo;
    case 2:
        return ExCampoTipo::xctNumero;
    case 3:
        return ExCampoTipo::xctFecha;
    case 4:
        return ExCampoTipo::xctCombo;
    case 5:
        return ExCampoTipo::xctListBox;
    default:
        return ExCampoTipo::xctTexto;
    }
}

// Each rule pairs a piece of column name with the kinds it allows, and the first rule that matches
// the name but not the kind refuses. DP_TEXT_02 with kind 4 passes; with kind 2 it fails on the
// first rule.
bool PerfilesCatalogos::controlValido(const QString &columna, int control)
{
    const struct
    {
        const char *prefijo;
        std::initializer_list<int> tipos;
    } reglas[] = {
        {"DP_TEXT_", {0, 4, 5}},
        {"DP_NUME_", {2}},
        {"DP_MEMO_", {1}},
        {"DP_FECH_", {3}},
    };
    for (const auto &r : reglas) {
        if (columna.contains(QLatin1String(r.prefijo)) &&
            std::find(r.tipos.begin(), r.tipos.end(), control) == r.tipos.end()) {
            return false;
        }
    }
    return true;
}

// Reads the codes by row index instead of stepping through the list, so the loop does not move the
// current row. The list is connected first; if it has no rows the answer is true.
bool PerfilesCatalogos::puedeCrearPerfil(DmCatalogos &dm, const QString &codigo)
{
    VelaLookupDataSet &pp = dm.cdsPerfilesPuesto();
    pp.conectar();
    for (int i = 0; i < pp.recordCount(); ++i) {
        if (pp.field(QStringLiteral("PU_CODIGO")).cellAt(i).asString() == codigo) {
            return false;
        }
    }
    return true;
}

// The profiles that the server returns replace the content of cdsPerfiles before it is known
// whether the copy is among them, so the earlier rows are gone in both outcomes.
void PerfilesCatalogos::copiarPerfil(DmCatalogos &dm, const QString &fuente, const QString &destino)
{
    VelaClientDataSet &p = dm.cdsPerfiles();
    {
        // espera lives only in this block, so it has ended before the edit dialog or the error box
        // opens.
        const EsperaCatalogos espera(dm.contexto());
        p.setData(dm.servidorCatalogos().copiarPerfil(dm.empresa(), fuente, destino).toByteArray());
        p.setUniqueKeyFields(QString());
        p.setIndexFieldNames(QStringLiteral("PU_CODIGO"));
    }
    // Finding destino both proves the copy and puts the cursor on it, which is the row that
    // modificar() then opens.
    if (p.locate(QStringLiteral("PU_CODIGO"), OleVariant(destino))) {
        dm.cdsPerfilesPuesto().setDataChange();
        p.modificar();
        perfilesAvisa(dm, kEntidadPerfiles);
    } else {
        dsDialogoError(kPerfilesCopiarCaption, kPerfilesNoCopiado);
    }
}

// With DP_TEXT_01, DP_NUME_01 and DP_FECH_01 in use and campo DP_NUME_01, the list becomes
// "DP_TEXT_01,DP_FECH_01". It is emptied first, so columns of the section shown before do not
// linger. perfilesRevisaCampo splits it on the same comma.
void PerfilesCatalogos::llenaListaCampos(DmCatalogos &dm, VelaClientDataSet &campos, const QString &campo)
{
    QString &lista = estado(dm).listaCampos;
    lista.clear();
    for (int i = 0; i < campos.recordCount(); ++i) {
        const QString columna = campos.field(QStringLiteral("DF_CAMPO")).cellAt(i).asString();
        if (columna != campo) {
            lista = concatenaFiltro(lista, columna, QStringLiteral(","));
        }
    }
}

void PerfilesCatalogos::filtraDatosSeccion(DmCatalogos &dm, const QString &seccion,
                                           const QString &descripcion)
{
    EstadoPerfiles &e = estado(dm);
    // Stored before anything else, because the refresh of cdsCamposPerfil below fetches by this
    // value.
    e.seccionCampos = seccion;
    VelaClientDataSet &desc = dm.cdsDescPerfil();
    desc.setFiltered(false);
    desc.setFilter(QStringLiteral("DT_CODIGO = ") + agregaApostrofes(seccion));
    desc.setFiltered(true);
    VelaClientDataSet &campos = dm.cdsCamposPerfil();
    campos.refrescar();
    // Both lists are emptied before they are filled; otherwise the dialog would gather the fields
    // of each section visited.
    e.clasificaciones.clear();
    e.clasificaciones.add(seccion, descripcion, 0, std::numeric_limits<int>::max());
    e.camposAdic.clear();
    for (int i = 0; i < campos.recordCount(); ++i) {
        const auto celda = [&campos, i](const char *nombre) {
            return campos.field(QString::fromLatin1(nombre)).cellAt(i);
        };
        const QString columna = celda("DF_CAMPO").asString();
        // A field whose column is not among the description rows is left out, since the dialog
        // would have no value to show or store for it.
        if (desc.findField(columna) == nullptr) {
            continue;
        }
        // The limit is raised to 0 before it is narrowed to 16 unsigned bits, where -1 would turn
        // into 65535.
        e.camposAdic.add(tipoCampo(celda("DF_CONTROL").asInteger()), celda("DF_TITULO").asString(), columna,
                         QString(), celda("DT_CODIGO").asString(), quint16(celda("DF_ORDEN").asInteger()),
                         ExMostrar::arSiempre, -1, quint16(std::max(0, celda("DF_LIMITE").asInteger())),
                         celda("DF_VALORES").asString(), false);
    }
}

bool PerfilesCatalogos::enviaConOrden(VelaClientDataSet &ds, const QString &campoOrden,
                                      const GrabaConOrden &graba)
{
    // Posting first brings a row still being edited into the delta. If nothing is pending after
    // that, the send counts as done and graba is not called.
    ds.postData();
    if (ds.changeCount() <= 0) {
        return true;
    }
    // orden starts at 0, so a server call that gives no number leaves the row's order as it was.
    int errores = 0;
    int orden = 0;
    const OleVariant respuesta = graba(ds.deltaNull(), errores, orden);
    if (!ds.reconciliar(respuesta)) {
        return false;
    }
    // The number goes into the current row, and only when three things hold: no change is pending,
    // since merging the log would drop it; the server gave a number; and there is a row, which may
    // not be so after a deletion. A new row at 0 answered with 7 ends at 7, with nothing to send.
    // edit() and post() run the data set's own handlers again, so its checks must pass a second
    // time.
    if (ds.changeCount() == 0 && orden > 0 && !ds.isEmpty()) {
        ds.edit();
        ds.field(campoOrden).setAsInteger(orden);
        ds.post();
        ds.mergeChangeLog();
    }
    return true;
}

// The position profiles: sections and their fields, the positions with a profile, the profiles
// and their description rows.
void instalaPerfiles(DmCatalogos &dm)
{
    // The order of the four calls is free: each only sets handlers, and those reach the other data
    // sets when they run.
    perfilesInstalaSecciones(dm);
    perfilesInstalaCampos(dm);
    perfilesInstalaPerfiles(dm);
    perfilesInstalaDescripciones(dm);
}

} // namespace cardo
