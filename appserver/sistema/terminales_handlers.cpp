/*
 * Fills the demo's terminals and narrows the terminals' reads. The filter turns the screen's text
 * into either a bound condition or a grammar filter on the read it is given. The demo fill works
 * on two databases in turn: terminals, scheduled messages and the day's log go to the system
 * database and are committed, then the terminals are tied to their groups in the company's
 * database under a second transaction. The three terminal codes 1, 2 and 3 link all these rows, so
 * a change to one code has to be made in every block.
 */
#include "appserver/sistema/terminales_handlers.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/cifrado.h"

#include <QDateTime>

namespace cardo {

// Exactly one member of the read is set: the equality list for "S" or "N", the free filter for
// everything else. The comparison is case-sensitive after trimming, so " S " becomes TE_ACTIVO =
// 'S', while "s" and an empty text both go to read.filter.
void TerminalesHandlers::filtraTerminales(TableRead &read, const QString &filtro)
{
    const QString texto = filtro.trimmed();
    if (texto == QLatin1String("S") || texto == QLatin1String("N")) {
        read.equals.emplace_back(QStringLiteral("TE_ACTIVO"), texto);
    } else {
        read.filter = texto;
    }
}

namespace {

// Goes into TE_XML of terminal 1. The &amp; in the service address is the XML escape of a plain
// ampersand and has to stay escaped for the document to parse. The accented text is decoded as
// UTF-8 when the row is written.
const char *const kTermDemoCompleto =
    "<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"yes\"?>\n"
    "<properties>\n"
    "  <WebService>http://checadas.demo.local/ws?empresa=DEMO&amp;modo=1</WebService>\n"
    "  <Ip>DHCP</Ip>\n"
    "  <NetMask>255.255.255.0</NetMask>\n"
    "  <DefaultGateWay>192.168.10.1</DefaultGateWay>\n"
    "  <DNS>192.168.10.2</DNS>\n"
    "  <UseProxy>false</UseProxy>\n"
    "  <Proxy></Proxy>\n"
    "  <ProxyPort></ProxyPort>\n"
    "  <UseProxyAuthentication>false</UseProxyAuthentication>\n"
    "  <ProxyUserName></ProxyUserName>\n"
    "  <ProxyPassword>Planta2026</ProxyPassword>\n"
    "  <Volume>60</Volume>\n"
    "  <MenuAccessCode>04120</MenuAccessCode>\n"
    "  <DateTimeFormat>DD/MM hh:mm:ss</DateTimeFormat>\n"
    "  <ProxReader>OFF</ProxReader>\n"
    "  <BarCodeReader>OFF</BarCodeReader>\n"
    "  <HID>OFF</HID>\n"
    "  <FingerPrint>ON</FingerPrint>\n"
    "  <MifareReader>OFF</MifareReader>\n"
    "  <FingerVerify>false</FingerVerify>\n"
    "  <ShowPhoto>true</ShowPhoto>\n"
    "  <EnableKeyPad>true</EnableKeyPad>\n"
    "  <EnableOfflineRelay>false</EnableOfflineRelay>\n"
    "  <OneMinuteValidate>true</OneMinuteValidate>\n"
    "  <FpuNotIdetifyMessage>Huella no reconocida</FpuNotIdetifyMessage>\n"
    "  <NotValidByServerMessage>No autorizado</NotValidByServerMessage>\n"
    "  <DuplicateMessage>Ya checó</DuplicateMessage>\n"
    "  <AutenticateMessage>Gracias</AutenticateMessage>\n"
    "  <OfflineValidation>Checada guardada</OfflineValidation>\n"
    "  <TimeOut>30</TimeOut>\n"
    "  <HeartBeatTimer>300</HeartBeatTimer>\n"
    "  <MsgTime>3</MsgTime>\n"
    "  <ErrorMsgTime>4</ErrorMsgTime>\n"
    "  <RelayTime>2</RelayTime>\n"
    "  <Identidad>1</Identidad>\n"
    "  <DetalleBitacora>false</DetalleBitacora>\n"
    "  <UseTemperatureCamera>true</UseTemperatureCamera>\n"
    "  <FireRelayOnTemperature>true</FireRelayOnTemperature>\n"
    "  <IsFahrenheit>false</IsFahrenheit>\n"
    "  <FireRelayTemperatureAbove>37.5</FireRelayTemperatureAbove>\n"
    "  <DisplayTemperatureOnScreen>true</DisplayTemperatureOnScreen>\n"
    "  <AllowPunchIfAbove>false</AllowPunchIfAbove>\n"
    "  <RelayDuration>5</RelayDuration>\n"
    "</properties>\n";

// Goes into TE_XML of terminal 2; its Ip repeats the address in that terminal's TE_IP column, so
// the two change together.
const char *const kTermDemoFacial = "<properties>\n"
                                    "  <WebService>http://checadas.demo.local/ws</WebService>\n"
                                    "  <Ip>192.168.10.41</Ip>\n"
                                    "  <TimeOut>20</TimeOut>\n"
                                    "  <HeartBeatTimer>600</HeartBeatTimer>\n"
                                    "  <Identidad>2</Identidad>\n"
                                    "  <AutenticateMessage>Buen provecho</AutenticateMessage>\n"
                                    "</properties>\n";

const char *const kTermDemoGafete = "<properties><HID>ON</HID><Volume>40</Volume></properties>";

} // namespace

// The code plays two parts: it is stamped on the log rows as CM_CODIGO, and it picks the company
// database that receives the group rows.
void TerminalesHandlers::llenaDemo(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase sistema = storage.sistema();
    SqlTransaction transaction(sistema);
    const struct
    {
        int codigo;
        const char *nombre;
        const char *activo;
        int app;
        int tipo;
        const char *zona;
        const char *mac;
        const char *ip;
        const char *version;
        int huellas;
        int status;
        const char *xml;
    } terminales[] = {
        {1, "Entrada Planta", "S", 1, 1, "Central Standard Time (Mexico)", "00:1B:44:11:3A:B7",
         "192.168.10.40", "3.2.1", 48, 1, kTermDemoCompleto},
        {2, "Comedor", "S", 2, 5, "Central Standard Time (Mexico)", "00:1B:44:11:3A:C2", "192.168.10.41",
         "4.0.0", 12, 0, kTermDemoFacial},
        {3, "Caseta Norte", "N", 3, 2, "Mountain Standard Time (Mexico)", "", "", "", 0, 0, kTermDemoGafete},
    };
    for (const auto &t : terminales) {
        // Deleting by code first lets the insert below replace a terminal that already has code 1,
        // 2 or 3 instead of adding a second row for it. Terminals with other codes are left alone.
        sqlExec(sistema, QStringLiteral("DELETE FROM TERMINAL WHERE TE_CODIGO = ?"), {t.codigo});
        // Three values depend on the row. The zone is written to both TE_ZONA and TE_ZONA_ES. The
        // MAC goes through cifraClave, except that an empty one, as terminal 3 has, is stored as
        // empty text. TE_BEAT is filled only for status 1, so terminal 1 gets 2 March 2026 at
        // 18:00 and the other two get null.
        sqlExec(
            sistema,
            QStringLiteral("INSERT INTO TERMINAL (TE_CODIGO, TE_NOMBRE, TE_ACTIVO, TE_APP, TE_ID, TE_ZONA, "
                           "TE_ZONA_ES, TE_MAC, TE_IP, TE_VERSION, TE_HUELLAS, STATUS, TE_XML, TE_BEAT) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {t.codigo, QString::fromUtf8(t.nombre), QLatin1String(t.activo), t.app, t.tipo,
             QLatin1String(t.zona), QLatin1String(t.zona),
             *t.mac == 0 ? QStringLiteral("") : cifraClave(QLatin1String(t.mac)), QLatin1String(t.ip),
             QLatin1String(t.version), t.huellas, t.status, QString::fromUtf8(t.xml),
             t.status == 1 ? QVariant(QDateTime(QDate(2026, 3, 2), QTime(18, 0))) : QVariant()});
    }
    // The schedule: a welcome every morning at the plant, a reminder in the dining hall.
    sqlExec(sistema,
            QStringLiteral("INSERT INTO TERM_MSG (TE_CODIGO, DM_CODIGO, TM_NEXT, TM_NEXTHOR, TM_SLEEP, "
                           "TM_NEXTXHR) VALUES (1, 1, '2026-03-03', 730, 0, 'S')"));
    sqlExec(sistema,
            QStringLiteral("INSERT INTO TERM_MSG (TE_CODIGO, DM_CODIGO, TM_NEXT, TM_NEXTHOR, TM_SLEEP, "
                           "TM_NEXTXHR) VALUES (2, 2, '2026-03-02', 0, 30, 'N')"));
    // The rest of the day the morning's entries began.
    const struct
    {
        // The numbers start at 4 and identify the rows: the insert below looks each one up before
        // it writes.
        int folio;
        int hora;
        int minuto;
        int empleado;
        int terminal;
        const char *checada;
        const char *mensaje;
    } bitacora[] = {{4, 9, 12, 3, 1, "1003", "Checada registrada"},
                    {5, 14, 40, 1, 2, "1001", "Comida registrada"},
                    {6, 18, 2, 2, 1, "1002", "Checada registrada fuera de línea"},
                    {7, 23, 55, 0, 3, "", "Terminal sin comunicación con el servidor"}};
    for (const auto &b : bitacora) {
        // The folio is bound twice, as the value to insert and as the one to look for. If folio 4
        // is already in the log, the SELECT yields no row and the existing entry stays as it is.
        sqlExec(sistema,
                QStringLiteral(
                    "INSERT INTO BITACORA_BIO (WS_FOLIO, WS_FECHA, CM_CODIGO, CB_CODIGO, TE_CODIGO, "
                    "WS_MENSAJE, WS_CHECADA) SELECT ?, ?, ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM "
                    "BITACORA_BIO WHERE WS_FOLIO = ?)"),
                {b.folio, QDateTime(QDate(2026, 3, 2), QTime(b.hora, b.minuto)), codigo, b.empleado,
                 b.terminal, QString::fromUtf8(b.mensaje), QLatin1String(b.checada), b.folio});
    }
    // The system rows are final from here on: a failure in the company's part below does not take
    // them back.
    transaction.commit();
    // The plant's group holds the plant's entrance and the gatehouse; the dining hall's, its own.
    const QSqlDatabase empresa = storage.empresa(codigo);
    // The group rows live in another database, which the first transaction does not cover, hence
    // one of their own.
    SqlTransaction enEmpresa(empresa);
    for (const auto &[terminal, grupo] :
         {std::pair{1, "PLANTA"}, std::pair{3, "PLANTA"}, std::pair{2, "COMEDO"}}) {
        // The group is bound twice, as the value and in the EXISTS test. A company without the
        // group PLANTA or COMEDO gets no row for that terminal, and no error either.
        sqlExec(
            empresa,
            QStringLiteral("INSERT INTO TERM_GPO (TE_CODIGO, GP_CODIGO) SELECT ?, ? WHERE EXISTS (SELECT 1 "
                           "FROM GRUPOTERM WHERE GP_CODIGO = ?)"),
            {terminal, QLatin1String(grupo), QLatin1String(grupo)});
    }
    enEmpresa.commit();
}

} // namespace cardo
