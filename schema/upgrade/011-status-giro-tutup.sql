-- The giros' kept month-end states with the two amounts the giro status counts. A kept table
-- without them is rebuilt empty, its marks taken out first, so its months are read from their
-- documents until they are posted again; stopped midway, the next run finishes it.
DELIMITER //
BEGIN NOT ATOMIC
  IF NOT EXISTS (SELECT 1 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()
                 AND TABLE_NAME = 'qoKBGiroTutup' AND COLUMN_NAME = 'JmlGantiStatus') THEN
    IF EXISTS (SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()
               AND TABLE_NAME = 'qoGLTutup') THEN
      DELETE FROM qoGLTutup WHERE Nama = 'Status Giro';
    END IF;
    DROP TABLE IF EXISTS qoKBGiroTutup;
  END IF;
END//
DELIMITER ;
CREATE TABLE IF NOT EXISTS qoKBGiroTutup (
  Periode INT NOT NULL,
  MK TINYINT NOT NULL,
  IdMGiro INT NOT NULL,
  JmlPakai DECIMAL(50,14) NOT NULL DEFAULT 0,
  NCair INT NOT NULL DEFAULT 0,
  NTolak INT NOT NULL DEFAULT 0,
  JmlGanti DECIMAL(50,14) NOT NULL DEFAULT 0,
  JmlPakaiStatus DECIMAL(50,14) NOT NULL DEFAULT 0,
  JmlGantiStatus DECIMAL(50,14) NOT NULL DEFAULT 0,
  PRIMARY KEY (Periode, MK, IdMGiro)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;
