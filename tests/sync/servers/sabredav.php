<?php
// SabreDAV under PHP's built-in server: the folder KORVANA_DAV_ROOT served as /dav/, Basic
// authentication against the htpasswd file KORVANA_DAV_USERS (bcrypt lines). FSExt gives
// every file an ETag made from its contents and honours If-Match and If-None-Match. While the
// file KORVANA_DAV_DELAY holds a number, every answer comes that many milliseconds late.
require '/usr/share/php/Sabre/autoload.php';

$delay = @file_get_contents(getenv('KORVANA_DAV_DELAY'));
if ($delay !== false) usleep((int)$delay * 1000);

class HtpasswdBasic extends Sabre\DAV\Auth\Backend\AbstractBasic {
  protected function validateUserPass($username, $password) {
    $lines = file(getenv('KORVANA_DAV_USERS'), FILE_IGNORE_NEW_LINES | FILE_SKIP_EMPTY_LINES);
    foreach ($lines as $line) {
      [$name, $hash] = explode(':', $line, 2);
      if ($name === $username) return password_verify($password, $hash);
    }
    return false;
  }
}

$server = new Sabre\DAV\Server(new Sabre\DAV\FSExt\Directory(getenv('KORVANA_DAV_ROOT')));
$server->setBaseUri('/dav/');
$server->addPlugin(new Sabre\DAV\Auth\Plugin(new HtpasswdBasic(), 'Korvana test'));
$server->exec();
