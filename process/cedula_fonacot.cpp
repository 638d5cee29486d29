#include "process/cedula_fonacot.h"

#include "foundation/ascii_export.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/number_format.h"
#include "foundation/vela_params.h"
#include "process/ascii_cliente_data_set.h"
#include "process/exporta_procesos.h"

namespace cardo {

namespace {

enum class FonacotValor : quint8 { Texto, Entero, Numero };

struct FonacotColumna
{
    const char *campo;
    FonacotValor valor;
};

const FonacotColumna kFonacotCreditos[] = {
    {"NO_FONACOT", FonacotValor::Texto},
    {"RFC", FonacotValor::Texto},
    {"NOMBRE", FonacotValor::Texto},
    {"NO_CREDITO", FonacotValor::Texto},
    {"RETENCION_MENSUAL", FonacotValor::Numero},
    {"CLAVE_EMPLEADO", FonacotValor::Entero},
    {"PLAZO", FonacotValor::Entero},
    {"MESES", FonacotValor::Entero},
    {"RETENCION_REAL", FonacotValor::Numero},
    {"INCIDENCIA", FonacotValor::Texto},
    {"FECHA_INI_BAJA", FonacotValor::Texto},
    {"FECHA_FIN", FonacotValor::Texto},
    {"REUBICADO", FonacotValor::Texto},
};

const FonacotColumna kFonacotEmpleados[] = {
    {"NO_CT", FonacotValor::Entero},        {"ANIO_EMISION", FonacotValor::Entero},
    {"MES_EMISION", FonacotValor::Entero},  {"NO_FONACOT", FonacotValor::Texto},
    {"RFC", FonacotValor::Texto},           {"NO_SS", FonacotValor::Texto},
    {"NOMBRE", FonacotValor::Texto},        {"CLAVE_EMPLEADO", FonacotValor::Entero},
    {"CTD_CREDITOS", FonacotValor::Entero}, {"RETENCION_MENSUAL", FonacotValor::Numero},
    {"TIPO", FonacotValor::Texto},          {"RETENCION_REAL", FonacotValor::Numero},
    {"FECHA_BAJA", FonacotValor::Texto},    {"FECHA_INI", FonacotValor::Texto},
    {"FECHA_FIN", FonacotValor::Texto},
};

// The header lines name the columns as the institute's layout does.
const char *const kFonacotEncabezadoCreditos =
    "No_FONACOT,RFC,NOMBRE,No_CREDITO,RETENCION_MENSUAL,CLAVE_EMPLEADO,PLAZO,MESES,RETENCION_REAL,INCIDENCIA,"
    "FECHA_INI_BAJA,FECHA_FIN,REUBICADO";
const char *const kFonacotEncabezadoEmpleados = "NO_CT,ANIO_EMISION,MES_EMISION,NO_FONACOT,RFC,NO_SS,NOMBRE,"
                                                "CLAVE_EMPLEADO,CTD_CREDITOS,RETENCION_MENSUAL,TIPO,"
                                                "RETENCION_REAL,FECHA_BAJA,FECHA_INI,FECHA_FIN";

TipoGlobal fonacotTipo(FonacotValor valor)
{
    switch (valor) {
    case FonacotValor::Entero:
        return TipoGlobal::tgNumero;
    case FonacotValor::Numero:
        return TipoGlobal::tgFloat;
    case FonacotValor::Texto:
        break;
    }
    return TipoGlobal::tgTexto;
}

QString fonacotTexto(const Field &campo, FonacotValor valor)
{
    switch (valor) {
    case FonacotValor::Entero:
        return QString::number(campo.asInteger());
    case FonacotValor::Numero:
        return floatToStr(campo.asFloat());
    case FonacotValor::Texto:
        break;
    }
    return campo.asString();
}

QString fonacotParametro(const VelaParams &parametros, const QString &nombre)
{
    const int i = parametros.indexOf(nombre);
    if (i < 0) {
        throw Error(QStringLiteral("No se encontró el parámetro '%1'").arg(nombre));
    }
    return parametros.at(i).value.toString();
}

template <std::size_t N>
int fonacotEscribe(AsciiExport &exporta, const char *encabezado, const FonacotColumna (&columnas)[N],
                   ClientDataSet &ds)
{
    for (const FonacotColumna &columna : columnas) {
        exporta.agregaColumna(QString::fromLatin1(columna.campo), fonacotTipo(columna.valor), 0);
    }
    exporta.agregaRenglon(QString::fromLatin1(encabezado));
    exporta.setAlExportarColumnas([&columnas, &ds](AsciiExport &sender, AsciiExportDataSet &) {
        for (std::size_t i = 0; i < N; ++i) {
            const FonacotColumna &columna = columnas[i];
            sender.getColumn(int(i))->setDatos(
                fonacotTexto(ds.field(QString::fromLatin1(columna.campo)), columna.valor));
        }
    });
    AsciiClienteDataSet filas(ds, QStringLiteral("cdsDataSet"));
    // The count is the rows of the data set, written or not.
    const int cuenta = filas.recordCount();
    exporta.exporta(FormatoASCII::faASCIIDel, filas);
    return cuenta;
}

} // namespace

QString CedulaFonacot::genera(const OleVariant &cargo, ClientDataSet &cdsDataSet,
                              QString &rutaArchivoGenerado)
{
    VelaParams parametros;
    parametros.setVarValues(cargo.at(0));
    const QString archivo = fonacotParametro(parametros, QStringLiteral("CedulaPago"));
    const int tipoCedula = fonacotParametro(parametros, QStringLiteral("TipoCedula")).toInt();
    rutaArchivoGenerado = archivo;
    cdsDataSet.close();
    cdsDataSet.setData(cargo.at(1).toByteArray());

    AsciiExport exporta;
    exporta.setSeparador(QString());
    exporta.setDelimitador(QString());
    exporta.setAvisaError([](const QString &caption, const QString &texto, const QString &error) {
        dsDialogoError(caption, texto + QStringLiteral("\r\n") + error);
    });
    if (!exporta.abre(archivo, true)) {
        cdsDataSet.close();
        return QString();
    }
    const int cuenta =
        tipoCedula == 0 ? fonacotEscribe(exporta, kFonacotEncabezadoCreditos, kFonacotCreditos, cdsDataSet)
                        : fonacotEscribe(exporta, kFonacotEncabezadoEmpleados, kFonacotEmpleados, cdsDataSet);
    exporta.cierra();
    cdsDataSet.close();
    QString resultado = QStringLiteral("Se generaron: ") + QStringLiteral("\r\n") +
                        ExportaProcesos::cuentaTexto(cuenta) +
                        QString::fromUtf8(" registros en la cédula de pago Fonacot") +
                        QStringLiteral("\r\n") + QStringLiteral("Archivo: ") + archivo;
    if (!exporta.status().isEmpty()) {
        resultado += QStringLiteral("\r\n") + exporta.status();
    }
    return resultado;
}

} // namespace cardo
