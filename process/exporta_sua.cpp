#include "process/exporta_sua.h"

#include "foundation/ascii_export.h"
#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/money.h"
#include "foundation/text_utils.h"
#include "foundation/vela_params.h"
#include "process/exporta_procesos.h"
#include "process/recorte_numeros_fijos.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <functional>

namespace cardo {

namespace {

const QString kSuaLinea = QStringLiteral("\r\n");

// How a column's text comes from its field.
enum class SuaValor : quint8 {
    Texto,      // as sent
    Entero,     // the integer
    Fecha,      // ddmmyyyy; blanks for no date
    Monto100,   // the value x 100 in 7 zero-padded digits
    Dias,       // the days as a whole number in 2 zero-padded digits
    Ceros3,     // the integer padded with zeros to 3
    Inca,       // the value rounded, in 3 zero-padded digits
    Vdes,       // the credit's discount value, 8 digits without the point
    CredTexto,  // as sent; blanks without credit
    CredFecha,  // date; blanks without credit
    CredEntero, // the integer; a blank without credit
    Loan,       // eight zeros without credit; x 1000 for type 2, x 10000 otherwise
};

struct SuaColumna
{
    const char *campo;
    quint16 ancho;
    TipoGlobal tipo;
    SuaValor valor;
};

constexpr TipoGlobal kSuaTx = TipoGlobal::tgTexto;
constexpr TipoGlobal kSuaNu = TipoGlobal::tgNumero;
constexpr TipoGlobal kSuaFl = TipoGlobal::tgFloat;

const SuaColumna kSuaAsegurados[] = {
    {"SUA_E_PAT", 11, kSuaTx, SuaValor::Texto},      {"SUA_E_SS", 11, kSuaTx, SuaValor::Texto},
    {"SUA_E_RFC", 13, kSuaTx, SuaValor::Texto},      {"SUA_E_CUR", 18, kSuaTx, SuaValor::Texto},
    {"SUA_E_NOMB", 50, kSuaTx, SuaValor::Texto},     {"SUA_E_MODP", 1, kSuaNu, SuaValor::Entero},
    {"SUA_E_JORN", 1, kSuaNu, SuaValor::Entero},     {"SUA_E_INGR", 8, kSuaTx, SuaValor::Fecha},
    {"SUA_E_WAGE", 7, kSuaFl, SuaValor::Monto100},   {"SUA_E_ID", 17, kSuaTx, SuaValor::Texto},
    {"SUA_E_CRED", 10, kSuaTx, SuaValor::CredTexto}, {"SUA_E_FE_P", 8, kSuaTx, SuaValor::CredFecha},
    {"SUA_E_TIPO", 1, kSuaNu, SuaValor::CredEntero}, {"SUA_E_LOAN", 8, kSuaTx, SuaValor::Loan},
};

const SuaColumna kSuaAfiliatorios[] = {
    {"SUA_E_PAT", 11, kSuaTx, SuaValor::Texto},  {"SUA_E_SS", 11, kSuaTx, SuaValor::Texto},
    {"SUA_E_CODP", 5, kSuaTx, SuaValor::Texto},  {"SUA_E_FE_N", 8, kSuaTx, SuaValor::Fecha},
    {"SUA_E_LNAC", 25, kSuaTx, SuaValor::Texto}, {"SUA_E_CNAC", 2, kSuaTx, SuaValor::Texto},
    {"SUA_E_CLIN", 3, kSuaTx, SuaValor::Texto},  {"SUA_E_OCUP", 12, kSuaTx, SuaValor::Texto},
    {"SUA_E_SEXO", 1, kSuaTx, SuaValor::Texto},  {"SUA_E_T_SA", 1, kSuaNu, SuaValor::Entero},
    {"SUA_E_HORA", 1, kSuaTx, SuaValor::Texto},
};

const SuaColumna kSuaCreditos[] = {
    {"SUA_F_PAT", 11, kSuaTx, SuaValor::Texto},  {"SUA_F_SS", 11, kSuaTx, SuaValor::Texto},
    {"SUA_F_CRED", 10, kSuaTx, SuaValor::Texto}, {"SUA_F_TMOV", 2, kSuaTx, SuaValor::Texto},
    {"SUA_F_FMOV", 8, kSuaTx, SuaValor::Fecha},  {"SUA_F_TDES", 1, kSuaNu, SuaValor::Entero},
    {"SUA_F_VDES", 8, kSuaTx, SuaValor::Vdes},   {"SUA_F_DISM", 1, kSuaTx, SuaValor::Texto},
};

const SuaColumna kSuaMovimientos[] = {
    {"SUA_M_PAT", 11, kSuaTx, SuaValor::Texto},    {"SUA_M_SS", 11, kSuaTx, SuaValor::Texto},
    {"SUA_M_TIPO", 2, kSuaTx, SuaValor::Texto},    {"SUA_M_DATE", 8, kSuaTx, SuaValor::Fecha},
    {"SUA_M_INCA", 8, kSuaTx, SuaValor::Texto},    {"SUA_M_DIAS", 2, kSuaTx, SuaValor::Dias},
    {"SUA_M_MONT", 7, kSuaTx, SuaValor::Monto100},
};

const SuaColumna kSuaIncapacidades[] = {
    {"SUA_I_PAT", 11, kSuaTx, SuaValor::Texto},  {"SUA_I_SS", 11, kSuaTx, SuaValor::Texto},
    {"SUA_I_TIPO", 1, kSuaNu, SuaValor::Entero}, {"SUA_I_FINI", 8, kSuaTx, SuaValor::Fecha},
    {"SUA_I_FOLIO", 8, kSuaTx, SuaValor::Texto}, {"SUA_I_DIAS", 3, kSuaNu, SuaValor::Ceros3},
    {"SUA_I_INCA", 3, kSuaTx, SuaValor::Inca},   {"SUA_I_RAMA", 1, kSuaNu, SuaValor::Entero},
    {"SUA_I_RSGO", 1, kSuaNu, SuaValor::Entero}, {"SUA_I_SCLA", 1, kSuaNu, SuaValor::Entero},
    {"SUA_I_CTIN", 1, kSuaNu, SuaValor::Entero}, {"SUA_I_FFIN", 8, kSuaTx, SuaValor::Fecha},
};

// The rows of the working data set that a file takes, in order; the others are walked past.
class SuaFilasDataSet final : public AsciiExportDataSet
{
public:
    SuaFilasDataSet(ClientDataSet &dataSet, std::function<bool()> incluye)
        : m_dataSet(dataSet)
        , m_incluye(std::move(incluye))
    {
        for (m_dataSet.first(); !m_dataSet.eof(); m_dataSet.next()) {
            if (!m_incluye || m_incluye()) {
                ++m_cuenta;
            }
        }
    }

    QString name() const override { return QStringLiteral("cdsDataSet"); }
    void open() override {}
    void close() override {}
    void first() override
    {
        m_dataSet.first();
        salta();
    }
    void next() override
    {
        m_dataSet.next();
        salta();
    }
    bool eof() const override { return m_dataSet.eof(); }
    int recordCount() const override { return m_cuenta; }

private:
    void salta()
    {
        while (m_incluye && !m_dataSet.eof() && !m_incluye()) {
            m_dataSet.next();
        }
    }

    ClientDataSet &m_dataSet;
    std::function<bool()> m_incluye;
    int m_cuenta = 0;
};

VelaParams suaParametros(const OleVariant &valores)
{
    VelaParams parametros;
    parametros.setVarValues(valores);
    return parametros;
}

const OleVariant &suaParametro(const VelaParams &parametros, const char *nombre)
{
    const int i = parametros.indexOf(QString::fromLatin1(nombre));
    if (i < 0) {
        throw Error(QStringLiteral("No se encontró el parámetro '%1'").arg(QString::fromLatin1(nombre)));
    }
    return parametros.at(i).value;
}

// ddmmyyyy as formatDateTime writes it (zeros for a value outside the calendar); blanks for no date.
QString suaFecha(const Field &campo)
{
    if (campo.isNull()) {
        return QString();
    }
    const DateTime valor = campo.asDateTime();
    if (valor.days() == 0.0) {
        return QString();
    }
    const QDate fecha = valor.toQDate();
    const int partes[3][2] = {{fecha.day(), 2}, {fecha.month(), 2}, {fecha.year(), 4}};
    QString texto(8, QLatin1Char('0'));
    QChar *c = texto.data();
    for (const auto &[numero, digitos] : partes) {
        if (numero < 0 || numero >= (digitos == 2 ? 100 : 10000)) {
            return formatDateTime(QStringLiteral("ddmmyyyy"), valor);
        }
        for (int d = digitos - 1, n = numero; d >= 0; --d, n /= 10) {
            c[d] = QLatin1Char(char('0' + n % 10));
        }
        c += digitos;
    }
    return texto;
}

// montoConCeros(monto, ancho, 0) for a whole amount: a non-negative one that fits goes straight
// into its zeros, any other through montoConCeros itself.
QString suaCeros(Currency monto, int ancho)
{
    const qint64 raw = monto.raw();
    if (raw < 0 || raw % Currency::kScale != 0 || ancho < 1 || ancho > 18) {
        return montoConCeros(monto, ancho, 0);
    }
    qint64 n = raw / Currency::kScale;
    QString texto(ancho, QLatin1Char('0'));
    for (int d = ancho - 1; d >= 0 && n > 0; --d, n /= 10) {
        texto[d] = QLatin1Char(char('0' + n % 10));
    }
    return n > 0 ? montoConCeros(monto, ancho, 0) : texto;
}

// The fields of a file's columns, found once for all its rows (the data set keeps the same fields
// while it stays open). A field the packet lacks stays null, and each row then raises its
// not-found error as looking it up by name does.
template <std::size_t N> struct SuaCampos
{
    ClientDataSet &ds;
    const SuaColumna (&columnas)[N];
    std::array<Field *, N> campos{};
    Field *loan = nullptr;
    Field *tipoCredito = nullptr;
    Field *tipoDescuento = nullptr;

    SuaCampos(ClientDataSet &dataSet, const SuaColumna (&lista)[N])
        : ds(dataSet)
        , columnas(lista)
    {
        for (std::size_t i = 0; i < N; ++i) {
            campos[i] = ds.findField(QString::fromLatin1(columnas[i].campo));
        }
        loan = ds.findField(QStringLiteral("SUA_E_LOAN"));
        tipoCredito = ds.findField(QStringLiteral("SUA_E_TIPO"));
        tipoDescuento = ds.findField(QStringLiteral("SUA_F_TDES"));
    }

    const Field &columna(std::size_t i) const
    {
        return campos[i] != nullptr ? *campos[i] : ds.field(QString::fromLatin1(columnas[i].campo));
    }
    static const Field &de(ClientDataSet &ds, const Field *campo, const char *nombre)
    {
        return campo != nullptr ? *campo : ds.field(QString::fromLatin1(nombre));
    }

    bool sinCredito() const
    {
        return redondeaMonto(de(ds, loan, "SUA_E_LOAN").asFloat() * 10000.0, 0) < Currency::fromInt(1);
    }

    QString texto(std::size_t i, bool sinCredito) const
    {
        const SuaColumna &col = columnas[i];
        const Field &campo = columna(i);
        switch (col.valor) {
        case SuaValor::Texto:
            return campo.asString();
        case SuaValor::Entero:
            return QString::number(campo.asInteger());
        case SuaValor::Fecha:
            return suaFecha(campo);
        case SuaValor::Monto100:
            return suaCeros(redondeaMonto(campo.asFloat() * 100.0, 0), 7);
        case SuaValor::Dias:
            return suaCeros(redondeaMonto(campo.asFloat(), 0), 2);
        case SuaValor::Ceros3:
            return rellenaCeros(QString::number(campo.asInteger()), 3);
        case SuaValor::Inca:
            return suaCeros(redondeaMonto(campo.asFloat(), 0), 3);
        case SuaValor::Vdes: {
            const bool tipo2 = de(ds, tipoDescuento, "SUA_F_TDES").asInteger() == 2;
            const int decimales = tipo2 ? 3 : 4;
            return montoConCeros(redondeaMonto(campo.asFloat(), decimales), 9, decimales)
                .remove(QLatin1Char('.'));
        }
        case SuaValor::CredTexto:
            return sinCredito ? QString() : campo.asString();
        case SuaValor::CredFecha:
            return sinCredito ? QString() : suaFecha(campo);
        case SuaValor::CredEntero:
            return sinCredito ? QString() : QString::number(campo.asInteger());
        case SuaValor::Loan: {
            if (sinCredito) {
                return QStringLiteral("00000000");
            }
            const double factor = de(ds, tipoCredito, "SUA_E_TIPO").asInteger() == 2 ? 1000.0 : 10000.0;
            return suaCeros(redondeaMonto(campo.asFloat() * factor, 0), 8);
        }
        }
        return QString();
    }
};

// One SUA file: the columns of the table, filled from each row the filter lets through. The
// observer sees each row before it is written (for the counts by kind). Returns the exporter's
// count (the rows the filter lets through, written or not), or -1 when the file could not be
// created or put in place (the old file stays; status then holds why); otherwise status receives
// the exporter's error and the notice of numbers cut with a loss; escritos, when given, the rows
// written.
template <std::size_t N>
int suaEscribe(const QString &archivo, const SuaColumna (&columnas)[N], ClientDataSet &ds,
               std::function<bool()> incluye, QString &status,
               std::function<void(AsciiExport &exporta)> observa = {}, int *escritos = nullptr)
{
    status.clear();
    AsciiExport exporta;
    QString falla;
    exporta.setAvisaError(
        [&falla](const QString &, const QString &, const QString &error) { falla = error; });
    if (!exporta.abre(archivo, true)) {
        status = falla;
        return -1;
    }
    for (const SuaColumna &columna : columnas) {
        exporta.agregaColumna(QString::fromLatin1(columna.campo), columna.tipo, columna.ancho);
    }
    bool usaCredito = false;
    for (const SuaColumna &columna : columnas) {
        usaCredito = usaCredito || columna.valor == SuaValor::Loan;
    }
    RecorteNumerosFijos recorte(FormatoASCII::faASCIIFijo);
    const SuaCampos<N> campos(ds, columnas);
    exporta.setAlExportarColumnas(
        recorte.envuelve([&campos, &observa, usaCredito](AsciiExport &sender, AsciiExportDataSet &) {
            if (observa) {
                observa(sender);
            }
            const bool sinCredito = usaCredito && campos.sinCredito();
            for (std::size_t i = 0; i < N; ++i) {
                sender.getColumn(int(i))->setDatos(campos.texto(i, sinCredito));
            }
        }));
    SuaFilasDataSet filas(ds, std::move(incluye));
    const int cuenta = filas.recordCount();
    const int escritas = exporta.exporta(FormatoASCII::faASCIIFijo, filas);
    if (escritos) {
        *escritos = escritas;
    }
    if (observa) {
        observa(exporta);
    }
    try {
        exporta.cierra();
    } catch (const std::exception &error) {
        status = mensajeError(error);
        return -1;
    }
    status = exporta.hayError() ? exporta.status() : QString();
    const QString aviso = recorte.aviso(cuenta);
    if (!aviso.isEmpty()) {
        status = status.isEmpty() ? aviso : status + kSuaLinea + aviso;
    }
    return cuenta;
}

QString suaFallaArchivo(const QString &archivo, const QString &status)
{
    return QStringLiteral("Error Al Exportar Archivo ") + archivo + kSuaLinea + status;
}

void suaCarga(ClientDataSet &ds, const OleVariant &datos)
{
    ds.close();
    ds.setData(datos.toByteArray());
}

QString suaConcatena(const QString &a, const QString &b)
{
    return a + kSuaLinea + b;
}

QString suaConStatus(const QString &mensaje, const QString &status)
{
    return status.isEmpty() ? mensaje : suaConcatena(mensaje, status);
}

} // namespace

ExportaSua::ExportaSua(QString carpetaSua, Borrador borrador)
    : m_carpetaSua(std::move(carpetaSua))
    , m_borrador(std::move(borrador))
{}

void ExportaSua::validaNumeroRegistro(const QString &numero)
{
    if (numero.contains(QLatin1Char('/')) || numero.contains(QLatin1Char('\\')) ||
        numero.contains(QDir::separator()) || numero.contains(QStringLiteral(".."))) {
        throw Error(
            QString::fromUtf8("El número de registro patronal '%1' no es válido para un nombre de archivo")
                .arg(numero));
    }
}

QString ExportaSua::nombreArchivo(const QString &actual, const QString &tipo, const QString &numero, int mes,
                                  int year)
{
    const int corte = std::max(actual.lastIndexOf(QLatin1Char('/')), actual.lastIndexOf(QDir::separator()));
    const QString carpeta = corte >= 0 ? actual.left(corte + 1) : QString();
    return carpeta + tipo + QLatin1Char('_') + numero + QLatin1Char('_') +
           QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')) + QLatin1Char('_') +
           QString::number(year).trimmed() + QStringLiteral(".txt");
}

QString ExportaSua::termina(const OleVariant &cargo, ClientDataSet &cdsDataSet)
{
    if (m_espera.muestra) {
        m_espera.muestra(QStringLiteral("Exportando SUA"));
    }
    struct SuaCierraEspera
    {
        const std::function<void()> &cierra;
        ~SuaCierraEspera()
        {
            if (cierra) {
                cierra();
            }
        }
    } cierraEspera{m_espera.cierra};
    const VelaParams p = suaParametros(cargo.at(0));
    const QString patron = suaParametro(p, "NumeroRegistro").toString();
    validaNumeroRegistro(patron);
    const bool enviarEmpleados = suaParametro(p, "EnviarEmpleados").toBool();
    const bool borrarEmpleados = suaParametro(p, "BorrarEmpleados").toBool();
    const bool enviarMovimientos = suaParametro(p, "EnviarMovimientos").toBool();
    const int borrarMovimientosNumero = suaParametro(p, "BorrarMovimientos").toInt();
    if (borrarMovimientosNumero < 0 || borrarMovimientosNumero > int(BorrarMovimSUA::bsMes)) {
        throw Error(
            QStringLiteral("Valor de BorrarMovimientos fuera de rango: %1").arg(borrarMovimientosNumero));
    }
    const auto borrarMovimientos = BorrarMovimSUA(borrarMovimientosNumero);
    const int year = suaParametro(p, "Year").toInt();
    const int mes = suaParametro(p, "Mes").toInt();
    const int versionSua = suaParametro(p, "VersionSUA").toInt();
    const bool esBimestral = suaParametro(p, "EsBimestral").toBool();
    m_licencia140Incluir = suaParametro(p, "IncluirLicencia140").toBool();

    QString resultado;
    QString status;
    // Appends the line of a file: its count text with the exporter's notices, or its failure.
    auto agrega = [&resultado, &status](const QString &archivo, int n, const QString &texto) {
        resultado =
            suaConcatena(resultado, n >= 0 ? suaConStatus(texto, status) : suaFallaArchivo(archivo, status));
    };
    if (enviarEmpleados) {
        const QString aseg = suaParametro(p, "ArchivoEmpleados").toString();
        suaCarga(cdsDataSet, cargo.at(1));
        const int n = suaEscribe(aseg, kSuaAsegurados, cdsDataSet, {}, status);
        agrega(aseg, n,
               suaConcatena(QString(),
                            ExportaProcesos::cuentaTexto(n) + QStringLiteral(" Empleados Exportados")));
        const QString afil = suaParametro(p, "ArchivoDatosAfiliatorios").toString();
        suaCarga(cdsDataSet, cargo.at(1));
        const int m = suaEscribe(afil, kSuaAfiliatorios, cdsDataSet, {}, status);
        agrega(afil, m,
               suaConcatena(QString(), ExportaProcesos::cuentaTexto(m) +
                                           QStringLiteral(" Datos afiliatorios exportados")));
    }
    if (enviarMovimientos) {
        // SUA keeps what it is not told to delete: the history goes whole only when it goes.
        const bool historiaCompleta = borrarEmpleados || borrarMovimientos == BorrarMovimSUA::bsTodo;
        m_fechaLimiteMovSua = historiaCompleta ? DateTime() : DateTime::encodeDate(year, mes, 1);
        const DateTime limite = m_fechaLimiteMovSua;
        // The filter finds its field on its first row: it is made after the file's rows are loaded.
        auto desdeLimite = [&cdsDataSet, limite](const char *campo) {
            return [&cdsDataSet, limite, campo, fecha = static_cast<Field *>(nullptr)]() mutable {
                if (fecha == nullptr) {
                    fecha = &cdsDataSet.field(QString::fromLatin1(campo));
                }
                return fecha->asDateTime().days() >= limite.days();
            };
        };

        m_movimientos = 0;
        const QString movtos = suaParametro(p, "ArchivoMovimientos").toString();
        suaCarga(cdsDataSet, cargo.at(2));
        int escritos = 0;
        const int n =
            suaEscribe(movtos, kSuaMovimientos, cdsDataSet, desdeLimite("SUA_M_DATE"), status, {}, &escritos);
        if (n >= 0) {
            m_movimientos = escritos;
        }
        agrega(movtos, n,
               ExportaProcesos::cuentaTexto(m_movimientos) + QStringLiteral(" Movimientos exportados"));

        // Each row is counted by its branch once the exporter has written it: the lines of the
        // file grow by one exactly when the row before was written.
        m_incidencias = 0;
        m_licencia140Bis = 0;
        int lineas = 0;
        bool hayPrevio = false;
        bool previoEs140 = false;
        Field *rama = nullptr;
        auto observa = [&](AsciiExport &exporta) {
            if (hayPrevio && exporta.renglones() > lineas) {
                ++(previoEs140 ? m_licencia140Bis : m_incidencias);
            }
            lineas = exporta.renglones();
            hayPrevio = !cdsDataSet.eof();
            if (hayPrevio && m_licencia140Incluir && rama == nullptr) {
                rama = &cdsDataSet.field(QStringLiteral("SUA_I_RAMA"));
            }
            previoEs140 = hayPrevio && m_licencia140Incluir && rama->asInteger() == 4;
        };
        const QString inca = suaParametro(p, "ArchivoIncapacidad").toString();
        suaCarga(cdsDataSet, cargo.at(4));
        const int m =
            suaEscribe(inca, kSuaIncapacidades, cdsDataSet, desdeLimite("SUA_I_FINI"), status, observa);
        if (m < 0) {
            m_incidencias = 0;
            m_licencia140Bis = 0;
        }
        QString texto = suaConcatena(QString(), ExportaProcesos::cuentaTexto(m_incidencias) +
                                                    QStringLiteral(" Datos de Incapacidades exportados"));
        texto = suaConcatena(texto, QString::number(m_licencia140Bis) +
                                        QStringLiteral(" Datos de Licencia 140 Bis exportados"));
        agrega(inca, m, texto);

        if (esBimestral) {
            const QString cred = suaParametro(p, "ArchivoInfonavit").toString();
            suaCarga(cdsDataSet, cargo.at(3));
            const int c = suaEscribe(cred, kSuaCreditos, cdsDataSet, {}, status);
            agrega(cred, c,
                   suaConcatena(QString(), ExportaProcesos::cuentaTexto(c) +
                                               QStringLiteral(" Datos de Infonavit exportados")));
        }
    }
    cdsDataSet.close();

    if (borrarEmpleados || borrarMovimientos != BorrarMovimSUA::bsNinguno) {
        if (versionSua == 1) {
            if (m_borrador) {
                try {
                    m_borrador(
                        BorradoSua{patron, borrarEmpleados, borrarMovimientos, m_carpetaSua, year, mes});
                } catch (const std::exception &error) {
                    resultado =
                        suaConcatena(resultado, QStringLiteral("Error Al Borrar Archivos de SUA En") +
                                                    kSuaLinea + QDir::toNativeSeparators(m_carpetaSua) +
                                                    kSuaLinea + mensajeError(error));
                }
            }
        } else if (versionSua != 0) {
            resultado = suaConcatena(
                resultado,
                QString::fromUtf8("No se tiene implementado mecanismo de borrado para esta versión de SUA"));
        }
    }
    return resultado;
}

} // namespace cardo
