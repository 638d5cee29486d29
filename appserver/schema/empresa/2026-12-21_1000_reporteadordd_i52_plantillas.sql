-- The report templates and logos that the server keeps for its clients, found by name (upper
-- case); the bytes are the file's.

CREATE TABLE R_PLANTILLA (
    RP_NOMBRE VARCHAR(255) NOT NULL PRIMARY KEY,
    RP_DATOS BLOB NOT NULL
);
