namespace dana::server {

const char* ServerName() { return "dana-server"; }

}  // namespace dana::server
