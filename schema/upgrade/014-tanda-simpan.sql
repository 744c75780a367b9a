-- The save marks: a save whose COMMIT was cut off by a lost connection is looked up by its mark.
CREATE TABLE IF NOT EXISTS qoSYTandaSimpan (
  Sesi       CHAR(32)  NOT NULL,
  Urut       BIGINT    NOT NULL DEFAULT 0,
  TglSimpan  DATETIME  NOT NULL,
  PRIMARY KEY (Sesi),
  KEY ix_TglSimpan (TglSimpan)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;
