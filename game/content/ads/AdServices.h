#pragma once
// The lasting advert, configuration and consent managers of the start-up scene, and the
// services under them configured from the settings.
namespace content {

/// Configures the advert network, remote configuration and consent from the settings, creates
/// the lasting managers (once per run: a second call does nothing) and starts the remote
/// configuration fetch, whose completion starts consent and the advert SDKs.
/// `loadingDone`: the start-up loading is already over, so resume adverts may run.
void StartAdServices(bool loadingDone);

}  // namespace content
