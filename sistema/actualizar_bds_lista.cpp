/*
 * Keeps a list of databases, one per row, with marks that say what to update, and runs the update
 * for the marked rows. conecta() loads the rows and installs field rules that keep the marks
 * consistent; selecciona() and cambiaMarca() set marks. inicia() then passes each marked row to
 * the source's ejecuta, writes the outcome in the row and ends by rereading the versions through
 * refresca(). Row numbers count from 1, with 0 for not found, and methods that visit other rows
 * put the current row back.
 */
#include "sistema/actualizar_bds_lista.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_params.h"
#include "server_api/sistema/api_cliente_sistema.h"

#include <QScopedValueRollback>
#include <QUuid>

namespace cardo {

namespace {

const QString kActBDsIniciando = QStringLiteral("Iniciando...");
const QString kActBDsActualizada = QStringLiteral("Actualizada");
const QString kActBDsCorrectamente = QStringLiteral("%1 correctamente.");
const QString kActBDsErrores = QStringLiteral("%1 error(es)");
const QString kActBDsAdvertencias = QStringLiteral("%1 con %2 advertencia(s)");
const QString kActBDsVerDetalle = QStringLiteral("Ver detalle ");

const char *const kActBDsMarcas[] = {"DB_APLICAPATCH", "DB_APLICADICCIONARIO", "DB_APLICAREPORTES",
                                     "DB_APLICAESPECIALES"};

bool actBDsEsMarca(const QString &campo)
{
    for (const char *marca : kActBDsMarcas) {
        if (campo.compare(QLatin1String(marca), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// An absent parameter reads as 0, so callers need no check of their own.
int actBDsParametroEntero(const VelaParams &parametros, const char *nombre)
{
    const int i = parametros.indexOf(QLatin1String(nombre));
    return i < 0 ? 0 : parametros.at(i).value.toInt();
}

} // namespace

ActualizarBDsLista::Fuente ActualizarBDsLista::fuenteServidor()
{
    Fuente fuente;
    fuente.consulta = [] { return APIClienteSistema::getSingleton().consultaActualizarBDs(0); };
    // The argument is a reference because the reply comes back in the same variant, where inicia()
    // reads the errors, the warnings and the process number.
    fuente.ejecuta = [](OleVariant &parametros) {
        return APIClienteSistema::getSingleton().ejecutaMotorPatch(parametros);
    };
    return fuente;
}

ActualizarBDsLista::ActualizarBDsLista(Fuente fuente)
    : m_fuente(std::move(fuente))
{}

void ActualizarBDsLista::conecta()
{
    m_cds.setData(m_fuente.consulta().toByteArray());
    m_cds.setLogChanges(false);
    // The rules look fields up by name, so they can be installed only once setData has brought the
    // fields in.
    aplicaReglas();
}

// Judges the current row only, and strictly: version 11 with target 12 can be updated, 12 with
// target 12 cannot.
bool ActualizarBDsLista::puedeActualizar() const
{
    return m_cds.field(QStringLiteral("DB_VERSION")).asInteger() <
           m_cds.field(QStringLiteral("DB_APLICAVERSION")).asInteger();
}

void ActualizarBDsLista::escribe(const char *campo, const OleVariant &valor)
{
    m_cds.field(QLatin1String(campo)).setValue(valor);
}

void ActualizarBDsLista::aplicaReglas()
{
    struct Titulo
    {
        const char *campo;
        const char *titulo;
    };
    const Titulo titulos[] = {
        {"DB_APLICAPATCH", " "},
        {"DB_CODIGO", "Código"},
        {"DB_DESCRIP", "Descripción"},
        {"DB_TIPO", "Tipo"},
        {"DB_VERSION", "Versión"},
        {"DB_APLICAVERSION", "Actualizar a"},
        {"DB_APLICADICCIONARIO", "Diccionario"},
        {"DB_APLICAREPORTES", "Reportes"},
        {"DB_APLICAESPECIALES", "Especiales"},
        {"DB_STATUS", "Status"},
        {"DB_PROCESO", "Bitácora"},
    };
    // Hiding everything first keeps a column without a title below out of sight, whatever the
    // query returns.
    for (int i = 0; i < m_cds.fieldCount(); ++i) {
        m_cds.fieldAt(i).setVisible(false);
    }
    for (const Titulo &t : titulos) {
        if (Field *field = m_cds.findField(QLatin1String(t.campo))) {
            field->setDisplayLabel(QString::fromUtf8(t.titulo));
            field->setVisible(true);
        }
    }
    for (const char *marca : kActBDsMarcas) {
        // The grid draws these as check boxes; their text is what a test or an export reads.
        m_cds.field(QLatin1String(marca)).events().onGetText = [](const Field &f, bool display) {
            return display ? QString() : QString(f.asBoolean() ? u'S' : u'N');
        };
    }
    m_cds.field(QStringLiteral("DB_TIPO")).events().onGetText = [](const Field &f, bool) {
        return f.isNull() ? QString() : obtieneElemento(ListasFijas::lfTipoCompanyName, f.asInteger());
    };
    m_cds.field(QStringLiteral("DB_PROCESO")).events().onGetText = [](const Field &f, bool) {
        return f.asInteger() != 0 ? kActBDsVerDetalle : QString();
    };

    // Each rule writes its fields with the rules switched off, so that no rule calls itself.
    auto regla = [this](const char *campo, std::function<void(Field &)> cuerpo) {
        // The handler captures this, so the object must stay at its address as long as m_cds holds
        // the handler.
        m_cds.field(QLatin1String(campo)).events().onChange = [this, cuerpo = std::move(cuerpo)](Field &f) {
            if (m_enRegla) {
                return;
            }
            // The flag is restored even when cuerpo throws; left at true, it would silence the
            // later rules.
            const QScopedValueRollback enRegla(m_enRegla, true);
            cuerpo(f);
        };
    };
    const auto conEspeciales = [this] {
        return m_cds.field(QStringLiteral("DB_ESPC")).asString() == QLatin1String("S");
    };
    // The other three marks follow this one. With DB_VERSION 11, DB_APLICAVERSION 12 and DB_ESPC
    // "N", marking the row sets dictionary and reports to true and specials to false. With
    // DB_VERSION 12 the mark itself falls back to false and takes the others with it.
    regla("DB_APLICAPATCH", [this, conEspeciales](Field &f) {
        if (f.asBoolean() && !puedeActualizar()) {
            f.setAsBoolean(false);
        }
        const bool patch = f.asBoolean();
        escribe("DB_APLICADICCIONARIO", OleVariant(patch));
        escribe("DB_APLICAREPORTES", OleVariant(patch));
        escribe("DB_APLICAESPECIALES", OleVariant(patch && conEspeciales()));
    });
    for (const char *campo : {"DB_APLICADICCIONARIO", "DB_APLICAREPORTES"}) {
        // Dictionary and reports can be marked only under a marked DB_APLICAPATCH; unmarking them
        // is free.
        regla(campo, [this](Field &f) {
            if (!m_cds.field(QStringLiteral("DB_APLICAPATCH")).asBoolean()) {
                f.setAsBoolean(false);
            }
        });
    }
    regla("DB_APLICAESPECIALES",
          [conEspeciales](Field &f) { f.setAsBoolean(f.asBoolean() && conEspeciales()); });

    // A new row names no database yet and connects with the server's default user.
    m_cds.events().onNewRecord = [this](ClientDataSet &ds) {
        if (Field *usuario = ds.findField(QStringLiteral("DB_USRNAME")); usuario && m_fuente.usuarioSQL) {
            usuario->setAsString(m_fuente.usuarioSQL());
        }
        ds.field(QStringLiteral("DB_CODIGO")).setAsString(QString());
    };
}

void ActualizarBDsLista::selecciona(bool todos, const QString &empresa)
{
    if (m_cds.recordCount() == 0) {
        return;
    }
    const int actual = m_cds.recNo();
    for (int i = 1; i <= m_cds.recordCount(); ++i) {
        m_cds.setRecNo(i);
        const bool valor =
            todos && m_cds.field(QStringLiteral("DB_APLICAVERSION")).asInteger() >= 1 && puedeActualizar() &&
            (empresa.isEmpty() ||
             m_cds.field(QStringLiteral("DB_CODIGO")).asString().compare(empresa, Qt::CaseInsensitive) == 0);
        m_cds.edit();
        escribe("DB_APLICAPATCH", OleVariant(valor));
        m_cds.post();
    }
    m_cds.setRecNo(actual);
}

// Flips one mark of the current row. When empresa is given, DB_APLICAPATCH is set instead of
// flipped: true on the row with that code, false on another. No mark is turned on where
// puedeActualizar() is false, and the field's own rule may still turn it off.
void ActualizarBDsLista::cambiaMarca(const QString &campo, const QString &empresa)
{
    if (!actBDsEsMarca(campo) || m_cds.recordCount() == 0) {
        return;
    }
    Field &field = m_cds.field(campo);
    bool valor = !field.asBoolean();
    if (field.fieldName() == QLatin1String("DB_APLICAPATCH") && !empresa.isEmpty()) {
        valor =
            m_cds.field(QStringLiteral("DB_CODIGO")).asString().compare(empresa, Qt::CaseInsensitive) == 0;
    }
    m_cds.edit();
    field.setAsBoolean(valor && puedeActualizar());
    m_cds.post();
}

VelaParams ActualizarBDsLista::parametrosFila() const
{
    VelaParams parametros;
    for (int f = 0; f < m_cds.fieldCount(); ++f) {
        const Field &field = m_cds.fieldAt(f);
        parametros.findCreateParam(field.dataType(), field.fieldName()).value = field.value();
    }
    // A new UUID on each call tells two runs of the same row apart.
    parametros.addString(QStringLiteral("PC_CORRIDA"), QUuid::createUuid().toString(QUuid::WithoutBraces));
    return parametros;
}

void ActualizarBDsLista::marcaInicio()
{
    m_cds.edit();
    // The reset to 0 matters to aplicaAvance(), which accepts a folio only while this field is 0;
    // a number left from an earlier run would keep the new one out.
    escribe("DB_PROCESO", OleVariant(0));
    escribe("DB_STATUS", OleVariant(kActBDsIniciando));
    escribe("DB_AVANCE", OleVariant(0.0));
    m_cds.post();
}

// Returns the process number the row holds after the call, which is not folio if another number
// was already there, or 0 when no row has the code.
int ActualizarBDsLista::aplicaAvance(const QString &codigo, int folio, int paso, int maximo)
{
    const int fila = filaDe(codigo);
    if (fila < 1) {
        return 0;
    }
    const int actual = m_cds.recNo();
    m_cds.setRecNo(fila);
    try {
        m_cds.edit();
        if (m_cds.field(QStringLiteral("DB_PROCESO")).asInteger() == 0) {
            escribe("DB_PROCESO", OleVariant(folio));
        }
        // The leading 100.0 makes the arithmetic floating point: paso 3 of maximo 12 gives 25.0. A
        // maximo of 0 counts as no progress instead of dividing by zero.
        escribe("DB_AVANCE", OleVariant(maximo != 0 ? 100.0 * paso / maximo : 0.0));
        m_cds.post();
    } catch (const std::exception &) {
        m_cds.cancel();
    }
    const int propio = m_cds.field(QStringLiteral("DB_PROCESO")).asInteger();
    m_cds.setRecNo(actual);
    return propio;
}

void ActualizarBDsLista::marcaEstado(const QString &codigo, const QString &estado)
{
    const int fila = filaDe(codigo);
    if (fila < 1) {
        return;
    }
    const int actual = m_cds.recNo();
    m_cds.setRecNo(fila);
    m_cds.edit();
    escribe("DB_STATUS", OleVariant(estado));
    m_cds.post();
    m_cds.setRecNo(actual);
}

// Writes a reply handed in by the caller. The row is found by the DB_CODIGO in the reply, not by
// the cursor, and a reply without it or with an unknown code changes nothing.
void ActualizarBDsLista::aplicaResultado(const VelaParams &devueltos)
{
    const int i = devueltos.indexOf(QStringLiteral("DB_CODIGO"));
    const int fila = i < 0 ? 0 : filaDe(devueltos.at(i).value.toString());
    if (fila < 1) {
        return;
    }
    const int actual = m_cds.recNo();
    m_cds.setRecNo(fila);
    m_cds.edit();
    escribe("DB_APLICAPATCH", OleVariant(m_cds.field(QStringLiteral("DB_APLICAVERSION")).asInteger() >= 1 &&
                                         puedeActualizar()));
    escribe("DB_STATUS", OleVariant(estadoResultado(actBDsParametroEntero(devueltos, "PRO_ERRORES"),
                                                    actBDsParametroEntero(devueltos, "PRO_ADVERTENCIAS"))));
    escribe("DB_PROCESO", OleVariant(actBDsParametroEntero(devueltos, "DB_PROCESO")));
    m_cds.post();
    m_cds.setRecNo(actual);
}

int ActualizarBDsLista::inicia(const std::function<void()> &avance)
{
    int elegidas = 0;
    const int actual = m_cds.recNo();
    for (int i = 1; i <= m_cds.recordCount(); ++i) {
        m_cds.setRecNo(i);
        if (!m_cds.field(QStringLiteral("DB_APLICAPATCH")).asBoolean()) {
            continue;
        }
        ++elegidas;
        try {
            // Taken before marcaInicio(), so the parameters carry the row's process number, status
            // and progress as they were, not the reset values.
            const VelaParams parametros = parametrosFila();
            marcaInicio();
            // The callback must leave the cursor on this row, because the writes after the run go
            // to whichever row is current.
            if (avance) {
                avance();
            }
            OleVariant valores = parametros.varValues();
            m_fuente.ejecuta(valores);
            VelaParams devueltos;
            devueltos.setVarValues(valores);
            const int errores = actBDsParametroEntero(devueltos, "PRO_ERRORES");
            const int advertencias = actBDsParametroEntero(devueltos, "PRO_ADVERTENCIAS");
            m_cds.edit();
            // The list still holds the versions from before the run: a row at 11 with target 12
            // keeps its mark here, and refresca() clears it once the query reports 12.
            escribe("DB_APLICAPATCH",
                    OleVariant(m_cds.field(QStringLiteral("DB_APLICAVERSION")).asInteger() >= 1 &&
                               puedeActualizar()));
            escribe("DB_STATUS", OleVariant(estadoResultado(errores, advertencias)));
            escribe("DB_PROCESO", OleVariant(actBDsParametroEntero(devueltos, "DB_PROCESO")));
            escribe("DB_AVANCE", OleVariant(100.0));
            m_cds.post();
        } catch (const std::exception &error) {
            // The row is in edit mode only if the failure came between edit and post; the
            // half-written values are then dropped. The message becomes the row's status and the
            // loop goes on with the next row.
            if (m_cds.isEditing()) {
                m_cds.cancel();
            }
            const auto *propio = dynamic_cast<const Error *>(&error);
            m_cds.edit();
            escribe("DB_STATUS", OleVariant(propio ? propio->message() : QString::fromUtf8(error.what())));
            m_cds.post();
        }
        if (avance) {
            avance();
        }
    }
    m_cds.setRecNo(actual);
    if (elegidas > 0) {
        refresca();
    }
    // Counts the marked rows that were tried, failed ones included.
    return elegidas;
}

void ActualizarBDsLista::refresca()
{
    // The query goes to a dataset of its own, since loading it into m_cds would replace the marks,
    // status and process number of the rows.
    ClientDataSet fresca;
    fresca.setData(m_fuente.consulta().toByteArray());
    if (m_cds.recordCount() == 0) {
        return;
    }
    // Each fresh row goes to the row of its database, wherever the two lists put it.
    const int actual = m_cds.recNo();
    for (fresca.first(); !fresca.eof(); fresca.next()) {
        const int fila = filaDe(fresca.field(QStringLiteral("DB_CODIGO")).asString());
        if (fila < 1) {
            continue;
        }
        m_cds.setRecNo(fila);
        const int version = fresca.field(QStringLiteral("DB_VERSION")).asInteger();
        const int aplica = fresca.field(QStringLiteral("DB_APLICAVERSION")).asInteger();
        // A mark survives only while a newer version remains, and an unmarked row is never marked
        // here.
        const bool elegida = m_cds.field(QStringLiteral("DB_APLICAPATCH")).asBoolean() && version < aplica;
        m_cds.edit();
        // The versions go first because the DB_APLICAPATCH rule compares them when the mark is
        // written below.
        escribe("DB_VERSION", OleVariant(version));
        escribe("DB_APLICAVERSION", OleVariant(aplica));
        escribe("DB_VERSIONESPATCH", fresca.field(QStringLiteral("DB_VERSIONESPATCH")).value());
        escribe("DB_APLICAPATCH", OleVariant(elegida));
        m_cds.post();
    }
    m_cds.setRecNo(actual);
}

// Reads the text by row index, so the cursor stays where it is. displayText counts from 0 and
// setRecNo from 1, hence row + 1. The first match wins if a code is repeated.
int ActualizarBDsLista::filaDe(const QString &codigo) const
{
    const Field &clave = m_cds.field(QStringLiteral("DB_CODIGO"));
    for (int row = 0; row < m_cds.recordCount(); ++row) {
        if (clave.displayText(row).compare(codigo, Qt::CaseInsensitive) == 0) {
            return row + 1;
        }
    }
    return 0;
}

bool ActualizarBDsLista::empresaActualizada(const QString &codigo, int ultimaVersion) const
{
    const int fila = filaDe(codigo);
    // Only the exact version counts, and an unknown code gives false.
    return fila > 0 &&
           m_cds.field(QStringLiteral("DB_VERSION")).displayText(fila - 1).toInt() == ultimaVersion;
}

// Warnings are added to whatever the errors left: (0, 0) gives "Actualizada correctamente.", (3,
// 0) "3 error(es)", (0, 2) "Actualizada con 2 advertencia(s)" and (3, 2) "3 error(es) con 2
// advertencia(s)".
QString ActualizarBDsLista::estadoResultado(int errores, int advertencias)
{
    QString estado = kActBDsActualizada;
    if (errores == 0 && advertencias == 0) {
        estado = kActBDsCorrectamente.arg(estado);
    }
    if (errores != 0) {
        estado = kActBDsErrores.arg(errores);
    }
    if (advertencias != 0) {
        estado = kActBDsAdvertencias.arg(estado).arg(advertencias);
    }
    return estado;
}

} // namespace cardo
